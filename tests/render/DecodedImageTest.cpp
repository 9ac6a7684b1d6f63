// Decoding image files without GL: the size limit is applied from the header, before any pixel
// memory is taken, and failures say why.
#include "render/DecodedImage.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>

namespace qel {
namespace {

using test::TempDirectory;

// A PNG signature and header chunk claiming a width x height RGBA picture, and nothing more.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);  // 8-bit RGBA, then a CRC stb does not check
    return png;
}

TEST(DecodedImage, DecodesWithinTheLimitAndSaysWhyOtherwise)
{
    TempDirectory dir;
    const std::string small = (dir.path() / "small.png").string();
    const unsigned char rgb[3 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(stbi_write_png(small.c_str(), 3, 2, 3, rgb, 9));
    // Just past the limit: small enough for stb_image to try, were it asked to decode.
    dir.writeFile("huge.png", pngHeaderOnly(16385, 16385));

    struct Case {
        const char* file;
        int maxSide;
        int width;  // 0: nothing decoded
        const char* failure;
    };
    const Case cases[] = {
        {"small.png", 4, 3, ""},
        {"small.png", 2, 0, "too large"},
        {"huge.png", 16384, 0, "too large"},
        {"missing.png", 16384, 0, "can't fopen"},
    };
    for (const Case& c : cases) {
        const DecodedImage image = decodeImageFile((dir.path() / c.file).string(), 4, c.maxSide);
        EXPECT_EQ(image.width, c.width) << c.file << " within " << c.maxSide;
        EXPECT_EQ(image.pixels != nullptr, c.width != 0) << c.file;
        EXPECT_EQ(image.failure, c.failure) << c.file;
    }
}

}  // namespace
}  // namespace qel
