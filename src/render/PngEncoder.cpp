// PngEncoder: stb_image_write's PNG writer, compiled here with static linkage (the test and
// benchmark programs compile their own copy for their pictures), writing into a string.
#include "render/PngEncoder.h"

#include <cassert>

// stb_image_write's own code is not held to our warnings, and most of it (the other formats)
// goes unused here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace qel {

namespace {

constexpr int kChannels = 4;

void appendTo(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::optional<std::string> encodeGlRowsPng(const std::vector<unsigned char>& rgba, int width, int height)
{
    // The flip is one flag for this copy of stb_image_write, which only this encoder uses and
    // only for GL's rows: set once, by the first call (its initialisation is thread-safe), and
    // never changed, so encodings on any thread read it alike.
    static const bool flipsOnWrite = [] {
        stbi_flip_vertically_on_write(1);
        return true;
    }();
    static_cast<void>(flipsOnWrite);
    assert(width > 0 && height > 0);
    assert(rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels);
    std::string png;
    if (stbi_write_png_to_func(appendTo, &png, width, height, kChannels, rgba.data(), width * kChannels) == 0) {
        return std::nullopt;
    }
    return png;
}

}  // namespace qel
