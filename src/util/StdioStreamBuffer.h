// StdioStreamBuffer: a C++ stream's buffer that writes through a C stdio stream (standard
// output), so that what it writes keeps its place among printf's and std::cout's lines, and a
// failed write shows in the C++ stream's state. The C stream stays its owner's.
#pragma once

#include <cstdio>
#include <streambuf>

namespace qel {

class StdioStreamBuffer : public std::streambuf {
public:
    explicit StdioStreamBuffer(std::FILE* file) : file_(file) {}

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type c) override;
    // Flushes the C stream, and fails when it or any write before it failed. std::cout's own
    // buffer cannot tell: glibc reports a line-buffered write whose flush failed as written,
    // and a later fflush, with nothing left to write, succeeds; only the stream's error flag
    // remembers.
    int sync() override;

private:
    std::FILE* file_;
};

}  // namespace qel
