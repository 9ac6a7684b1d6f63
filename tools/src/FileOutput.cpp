// The one translation unit of the generator that holds stb_image_write's code.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "FileOutput.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qel::assets {

namespace {

// Writes the generator's results to disk and ends the program when that fails. The byte, PNG and
// JPEG writers first create the target's folder, then write and check the outcome, while text goes
// through the byte writer. Errors end in fail(), so callers get no status back.
void makeParentFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error) {
        fail("cannot create the folder of " + path + ": " + error.message());
    }
}

}  // namespace

// Never returns, so code after a failed check may rely on the condition that was checked.
void fail(const std::string& message)
{
    std::fprintf(stderr, "qel-assetgen: %s\n", message.c_str());
    std::exit(1);
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    makeParentFolder(path);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        fail("cannot write " + path);
    }
}

void writeText(const std::string& path, const std::string& text)
{
    writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void writePng(const std::string& path, const Image& image)
{
    makeParentFolder(path);
    // The last argument is the row stride: four bytes per pixel, with no padding between rows.
    if (!stbi_write_png(path.c_str(), image.width(), image.height(), 4, image.bytes().data(), image.width() * 4)) {
        fail("cannot write " + path);
    }
}

void writeJpeg(const std::string& path, const Image& image, int quality)
{
    makeParentFolder(path);
    // JPEG has no alpha channel, so the fourth byte of each pixel is ignored.
    if (!stbi_write_jpg(path.c_str(), image.width(), image.height(), 4, image.bytes().data(), quality)) {
        fail("cannot write " + path);
    }
}

}  // namespace qel::assets
