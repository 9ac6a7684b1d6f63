// DecodedImage: reads an image file and hands it to the decoder for its format, with the size
// checked from the header first.
#include "render/DecodedImage.h"

#include "render/JpegDecoder.h"

#include <stb_image.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace qel {

namespace {

struct StbiFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

std::optional<std::vector<unsigned char>> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every JPEG file starts with the start-of-image marker.
bool isJpeg(const std::vector<unsigned char>& file)
{
    return file.size() >= 2 && file[0] == 0xFF && file[1] == 0xD8;
}

DecodedImage decodeWithStb(const std::vector<unsigned char>& file, int channels, int maxSide)
{
    DecodedImage image;
    if (file.size() > static_cast<std::size_t>(INT_MAX)) {
        image.failure = "too large";
        return image;
    }
    const int size = static_cast<int>(file.size());
    // The header names the size; a file claiming a picture larger than anything it may become
    // would otherwise have its whole size allocated before its data is found missing.
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    if (stbi_info_from_memory(file.data(), size, &width, &height, &fileChannels) &&
        (width > maxSide || height > maxSide)) {
        image.failure = "too large";
        return image;
    }
    const std::unique_ptr<stbi_uc, StbiFree> pixels(
        stbi_load_from_memory(file.data(), size, &width, &height, &fileChannels, channels));
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        image.failure = reason != nullptr ? reason : "unknown";
        return image;
    }
    if (width > maxSide || height > maxSide) {
        image.failure = "too large";
        return image;
    }
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * channels);
    return image;
}

}  // namespace

DecodedImage decodeImageFile(const std::string& path, int channels, int maxSide)
{
    const std::optional<std::vector<unsigned char>> file = readFile(path);
    if (!file) {
        DecodedImage image;
        image.failure = "can't fopen";  // stb_image's words for it
        return image;
    }
    return isJpeg(*file) ? decodeJpeg(file->data(), file->size(), channels, maxSide)
                         : decodeWithStb(*file, channels, maxSide);
}

}  // namespace qel
