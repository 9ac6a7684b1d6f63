// Decoding image files without GL: the size limit is applied from the header, before any pixel
// memory is taken, broken JPEG tables, other formats and image data past the end are refused,
// and failures say why.
#include "render/DecodedImage.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// A JPEG whose only segment is a Huffman table declaring 16 x 255 codes, more than a table holds.
std::string jpegWithOverfullHuffmanTable()
{
    std::string jpeg("\xFF\xD8\xFF\xC4\x00\x13\x00", 7);
    jpeg += std::string(16, '\xFF');
    return jpeg + std::string(4080, '\x01') + "\xFF\xD9";
}

// A 1 x 1 Windows bitmap, 24 bits a pixel.
std::string oneByOneBitmap()
{
    std::string bmp("BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0", 30);
    bmp += std::string(24, '\0');
    return bmp + std::string("\x10\x20\x30\0", 4);
}

TEST(DecodedImage, DecodesWithinTheLimitAndSaysWhyOtherwise)
{
    TempDirectory dir;
    const std::string small = (dir.path() / "small.png").string();
    const unsigned char rgb[3 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(stbi_write_png(small.c_str(), 3, 2, 3, rgb, 9));
    // A JPEG of the game's: a 1024-pixel sky-box face.
    const std::filesystem::path face = std::filesystem::path(QEL_RUN_DIR) / "assets/textures/skybox/right.jpg";
    std::filesystem::copy_file(face, dir.path() / "face.jpg");
    std::string cut;
    {
        std::ifstream in(face, std::ios::binary);
        cut.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    dir.writeFile("cut.jpg", cut.substr(0, cut.size() / 2));
    // Just past the limit: small enough for stb_image to try, were it asked to decode.
    dir.writeFile("huge.png", pngHeaderOnly(16385, 16385));
    dir.writeFile("overfull.jpg", jpegWithOverfullHuffmanTable());
    dir.writeFile("picture.bmp", oneByOneBitmap());
    // An image-data chunk declaring 2 GB, in a file that ends 4 bytes later.
    dir.writeFile("data-past-the-end.png", pngHeaderOnly(4, 4) + std::string("\x80\0\0\0IDAT\x78\x9c\0\0", 12));

    struct Case {
        const char* file;
        int maxSide;
        int width;  // 0: nothing decoded
        const char* failure;
    };
    const Case cases[] = {
        {"small.png", 4, 3, ""},
        {"face.jpg", 1024, 1024, ""},
        {"face.jpg", 1023, 0, "too large"},
        // Guessed pixels past the end are not a picture.
        {"cut.jpg", 1024, 0, "Premature end of JPEG file"},
        {"small.png", 2, 0, "too large"},
        {"huge.png", 16384, 0, "too large"},
        {"missing.png", 16384, 0, "can't fopen"},
        // JPEG goes to libjpeg-turbo, which refuses the table stb_image 2.27 would overrun.
        {"overfull.jpg", 16384, 0, "Bogus Huffman table definition"},
        // The game's images are PNG and JPEG; no other decoder is built.
        {"picture.bmp", 16384, 0, "unknown image type"},
        // Refused before stb_image sizes a buffer by what the chunk declares.
        {"data-past-the-end.png", 16384, 0, "outofdata"},
    };
    for (const Case& c : cases) {
        const DecodedImage image = decodeImageFile((dir.path() / c.file).string(), 4, c.maxSide);
        EXPECT_EQ(image.width, c.width) << c.file << " within " << c.maxSide;
        EXPECT_EQ(!image.pixels.empty(), c.width != 0) << c.file;
        EXPECT_EQ(image.failure, c.failure) << c.file;
    }
}

}  // namespace
}  // namespace qel
