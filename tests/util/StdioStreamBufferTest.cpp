// A stream written through stdio tells when its lines did not arrive, also when standard output
// is line-buffered: there glibc reports a line whose flush failed as written, which std::cout's
// own buffer believes.
#include "util/StdioStreamBuffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>

namespace qel {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

TEST(StdioStreamBuffer, AFlushReportsWhetherTheLinesArrived)
{
    struct Case {
        const char* what;
        const char* path;
        int buffering;
        bool arrives;
    };
    const Case cases[] = {
        {"a line-buffered full disk", "/dev/full", _IOLBF, false},
        {"a fully buffered full disk", "/dev/full", _IOFBF, false},
        {"an unbuffered full disk", "/dev/full", _IONBF, false},
        {"a line-buffered sink", "/dev/null", _IOLBF, true},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(c.path, "w"));
        ASSERT_NE(file, nullptr) << c.path;
        std::setvbuf(file.get(), nullptr, c.buffering, BUFSIZ);
        StdioStreamBuffer buffer(file.get());
        std::ostream out(&buffer);
        // A line in pieces, its line break alone, as `qel --version` prints it: the break's
        // write is the one whose flush fails, and nothing is left for the flush after it.
        out << "qel " << "1.0.0" << "\n";
        out.flush();
        EXPECT_EQ(static_cast<bool>(out), c.arrives) << c.what;
    }
}

}  // namespace
}  // namespace qel
