// DecodedImage: stb_image's header check and decode of one image file, after a check of what
// this stb_image version does not check itself.
#include "render/DecodedImage.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <optional>
#include <iterator>
#include <vector>

namespace qel {

namespace {

// Most codes one JPEG Huffman table may hold: stb_image 2.27 writes a table's code lengths and
// values into 256-entry arrays without comparing the count the file declares.
constexpr unsigned kMaxHuffmanCodes = 256;

// False when a JPEG holds a Huffman table segment (DHT) declaring more codes than a table has
// room for. Walks the marker segments and the entropy-coded data between them as the decoder
// meets them; bytes past the end of the file count as zero, as the decoder reads them. Data
// that is not a JPEG passes.
bool jpegHuffmanTablesFit(const std::vector<unsigned char>& file)
{
    const std::size_t size = file.size();
    auto byteAt = [&file, size](std::size_t at) -> unsigned { return at < size ? file[at] : 0u; };
    // The decoder takes any number of fill bytes before the start-of-image marker.
    std::size_t at = 0;
    while (at < size && file[at] == 0xFF) {
        ++at;
    }
    if (at == 0 || at >= size || file[at] != 0xD8) {
        return true;
    }
    ++at;
    while (at + 1 < size) {
        const unsigned marker = file[at + 1];
        // Entropy-coded data, fill bytes, stuffed zeros, restart markers: no segment.
        if (file[at] != 0xFF || marker == 0xFF || marker == 0x00 || marker == 0x01 ||
            (marker >= 0xD0 && marker <= 0xD8)) {
            at += file[at] == 0xFF && marker != 0xFF ? 2 : 1;
            continue;
        }
        if (marker == 0xD9) {
            break;  // end of image
        }
        const std::size_t length = byteAt(at + 2) << 8 | byteAt(at + 3);
        if (marker == 0xC4) {
            // One or more tables: class and id, 16 code counts, then that many values.
            long remaining = static_cast<long>(length) - 2;
            std::size_t table = at + 4;
            while (remaining > 0) {
                unsigned codes = 0;
                for (std::size_t i = 1; i <= 16; ++i) {
                    codes += byteAt(table + i);
                }
                if (codes > kMaxHuffmanCodes) {
                    return false;
                }
                table += 17 + codes;
                remaining -= 17 + static_cast<long>(codes);
            }
        }
        at += 2 + length;
    }
    return true;
}

std::optional<std::vector<unsigned char>> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void DecodedImage::PixelsDeleter::operator()(unsigned char* pixels) const
{
    stbi_image_free(pixels);
}

DecodedImage decodeImageFile(const std::string& path, int channels, int maxSide)
{
    DecodedImage image;
    const std::optional<std::vector<unsigned char>> file = readFile(path);
    if (!file) {
        image.failure = "can't fopen";  // stb_image's words for it
        return image;
    }
    if (file->size() > static_cast<std::size_t>(INT_MAX)) {
        image.failure = "too large";
        return image;
    }
    if (!jpegHuffmanTablesFit(*file)) {
        image.failure = "bad DHT header";
        return image;
    }
    const int size = static_cast<int>(file->size());
    // The header names the size; a file claiming a picture larger than anything it may become
    // would otherwise have its whole size allocated before its data is found missing.
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    if (stbi_info_from_memory(file->data(), size, &width, &height, &fileChannels) &&
        (width > maxSide || height > maxSide)) {
        image.failure = "too large";
        return image;
    }
    image.pixels.reset(stbi_load_from_memory(file->data(), size, &width, &height, &fileChannels, channels));
    if (!image.pixels) {
        const char* reason = stbi_failure_reason();
        image.failure = reason != nullptr ? reason : "unknown";
        return image;
    }
    // The header check may have passed a file it could not read completely; the decoded size
    // is the one that counts.
    if (width > maxSide || height > maxSide) {
        image.pixels.reset();
        image.failure = "too large";
        return image;
    }
    image.width = width;
    image.height = height;
    return image;
}

}  // namespace qel
