#include "render/DdsImage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace qel {

namespace {

constexpr std::size_t kHeaderSize = 124;
// Header fields used, as offsets into the header (which follows the 4-byte magic).
constexpr std::size_t kHeightOffset = 8;
constexpr std::size_t kWidthOffset = 12;
constexpr std::size_t kLinearSizeOffset = 16;
constexpr std::size_t kFourCcOffset = 80;

// Data is read in pieces of this size, so that a header claiming gigabytes costs no more
// memory than the file really holds.
constexpr std::size_t kReadChunk = 64 * 1024;

struct DxtFormat {
    const char* fourCc;
    GLenum format;
    std::uint32_t blockSize;  // bytes per 4x4 block
};

constexpr std::array<DxtFormat, 3> kDxtFormats{{
    {"DXT1", GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8},
    {"DXT3", GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16},
    {"DXT5", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16},
}};

std::uint32_t readLittleEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

const DxtFormat* findFormat(const unsigned char* fourCc)
{
    for (const DxtFormat& format : kDxtFormats) {
        if (std::memcmp(fourCc, format.fourCc, 4) == 0) {
            return &format;
        }
    }
    return nullptr;
}

// Reads exactly `count` bytes into `out`; false when the stream ends first.
bool readExactly(std::istream& in, std::size_t count, std::vector<unsigned char>& out)
{
    out.clear();
    while (out.size() < count) {
        std::size_t piece = std::min(kReadChunk, count - out.size());
        std::size_t start = out.size();
        out.resize(start + piece);
        in.read(reinterpret_cast<char*>(out.data() + start), static_cast<std::streamsize>(piece));
        if (static_cast<std::size_t>(in.gcount()) != piece) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<DdsImage> readDdsImage(std::istream& in)
{
    char magic[4] = {};
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, "DDS ", 4) != 0) {
        return std::nullopt;
    }
    unsigned char header[kHeaderSize] = {};
    if (!in.read(reinterpret_cast<char*>(header), kHeaderSize)) {
        return std::nullopt;
    }

    DdsImage image;
    image.height = readLittleEndian32(header + kHeightOffset);
    image.width = readLittleEndian32(header + kWidthOffset);
    const std::uint32_t linearSize = readLittleEndian32(header + kLinearSizeOffset);
    const DxtFormat* format = findFormat(header + kFourCcOffset);
    if (format == nullptr || image.width == 0 || image.height == 0) {
        return std::nullopt;
    }

    // Whole blocks cover the image; the file must hold at least that many bytes of them.
    const std::uint64_t blocksWide = (static_cast<std::uint64_t>(image.width) + 3) / 4;
    const std::uint64_t blocksHigh = (static_cast<std::uint64_t>(image.height) + 3) / 4;
    const std::uint64_t blocks = blocksWide * blocksHigh;  // at most 2^60: no wrap-around
    if (blocks > linearSize / format->blockSize) {
        return std::nullopt;
    }
    const std::uint64_t needed = blocks * format->blockSize;
    if (!readExactly(in, linearSize, image.data)) {
        return std::nullopt;
    }
    image.size = static_cast<std::uint32_t>(needed);
    image.format = format->format;
    return image;
}

std::optional<DdsImage> readDdsFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return std::nullopt;
    }
    return readDdsImage(file);
}

}  // namespace qel
