/*
 * Sets no put area, so single characters reach overflow and nothing waits in this buffer, only in
 * the C stream.
 */
#include "util/StdioStreamBuffer.h"

namespace qel {

std::streamsize StdioStreamBuffer::xsputn(const char* text, std::streamsize count)
{
    return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
}

StdioStreamBuffer::int_type StdioStreamBuffer::overflow(int_type c)
{
    // Given eof there is no character to write, and returning eof would report failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    return std::fputc(traits_type::to_char_type(c), file_) == EOF ? traits_type::eof() : c;
}

int StdioStreamBuffer::sync()
{
    return std::fflush(file_) == 0 && std::ferror(file_) == 0 ? 0 : -1;
}

}  // namespace qel
