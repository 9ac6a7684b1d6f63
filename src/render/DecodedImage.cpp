// DecodedImage: reads an image file and hands it to the decoder for its format, with the size
// checked from the header first, and a PNG's image data checked against the file's length.
#include "render/DecodedImage.h"

#include "render/JpegDecoder.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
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

std::uint32_t bigEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Whether a PNG has an image-data chunk declaring more bytes than the file still holds. stb_image
// sizes its buffer for image data by what the chunk declares (up to 2 GB) before it reads any,
// so a few hostile bytes would make it take that much memory only to find the data missing.
bool imageDataRunsPastTheEnd(const std::vector<unsigned char>& file)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::size_t kChunkHeader = 8;  // length, then type
    constexpr std::size_t kChunkCrc = 4;
    if (file.size() < sizeof kSignature || !std::equal(kSignature, kSignature + sizeof kSignature, file.begin())) {
        return false;
    }
    for (std::size_t at = sizeof kSignature; file.size() - at >= kChunkHeader;) {
        const std::uint64_t length = bigEndian32(&file[at]);
        const std::uint64_t left = file.size() - at - kChunkHeader;
        if (length > left) {
            return std::equal(&file[at + 4], &file[at + 8], "IDAT");
        }
        at += kChunkHeader + static_cast<std::size_t>(length) + std::min<std::size_t>(kChunkCrc, left - length);
    }
    return false;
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
    if (imageDataRunsPastTheEnd(file)) {
        image.failure = "outofdata";  // stb_image's words for data that ends too soon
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
