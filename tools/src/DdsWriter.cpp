// The one translation unit of the generator that holds stb_dxt's code (which needs memcpy).
#include <cstring>
#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

#include "DdsWriter.h"

#include "FileOutput.h"

#include <algorithm>

namespace qel::assets {

namespace {

// Turns an image into the bytes of a DDS file in memory. encodeDds checks the sides, counts the
// mip levels, fills in the header at fixed offsets, then appends one compressed level after
// another to the same buffer, halving the image in between. compressLevel cuts a level into blocks
// of 4×4 pixels. Both take the block size from infoOf, which keeps the header's size field in line
// with the data.
constexpr std::uint32_t kHeaderSize = 124;
constexpr std::uint32_t kPixelFormatSize = 32;
// Header flags: caps, height, width, pixel format, mip-map count, linear size.
constexpr std::uint32_t kHeaderFlags = 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000 | 0x80000;
constexpr std::uint32_t kPixelFormatFourCc = 0x4;
// Caps: a complex (mip-mapped) texture.
constexpr std::uint32_t kCaps = 0x8 | 0x1000 | 0x400000;

struct FormatInfo {
    const char* fourCc;
    std::uint32_t blockBytes;
};

FormatInfo infoOf(DxtFormat format)
{
    switch (format) {
    case DxtFormat::Dxt1: return {"DXT1", 8};
    case DxtFormat::Dxt3: return {"DXT3", 16};
    case DxtFormat::Dxt5: return {"DXT5", 16};
    }
    return {"DXT1", 8};
}

// Stores the value low byte first whatever the host's byte order: 0x1000 becomes 00 10 00 00. The
// buffer must already reach offset + 4, as nothing is appended.
void putU32(std::vector<std::uint8_t>& out, size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// n & (n - 1) clears the lowest set bit: 64 & 63 is 0, while 96 & 95 leaves 64. Zero and negative
// sides are refused first.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Rounds each side up to whole blocks, so a 2×2 level still takes one block; 256×256 in DXT1 takes
// 64 × 64 × 8 = 32768 bytes.
std::uint32_t levelBytes(int width, int height, std::uint32_t blockBytes)
{
    return static_cast<std::uint32_t>((width + 3) / 4) * static_cast<std::uint32_t>((height + 3) / 4) * blockBytes;
}

// DXT3 keeps the colour block of DXT1 (always in four-colour mode) behind 64 bits of
// explicit 4-bit alpha, row by row, low nibble first.
void compressDxt3Block(std::uint8_t* dest, const std::uint8_t* block)
{
    for (int i = 0; i < 8; ++i) {
        // Adding 127 before the division rounds to the nearest of 16 steps: 255 gives 15, 128
        // gives 8, and 8 still gives 0 where 9 gives 1.
        const int a0 = (block[(2 * i) * 4 + 3] * 15 + 127) / 255;
        const int a1 = (block[(2 * i + 1) * 4 + 3] * 15 + 127) / 255;
        dest[i] = static_cast<std::uint8_t>(a0 | (a1 << 4));
    }
    stb_compress_dxt_block(dest + 8, block, 0, STB_DXT_HIGHQUAL);
}

void compressLevel(const Image& level, DxtFormat format, std::vector<std::uint8_t>& out)
{
    const std::uint32_t blockBytes = infoOf(format).blockBytes;
    std::uint8_t block[64];
    std::uint8_t packed[16];
    for (int by = 0; by < level.height(); by += 4) {
        for (int bx = 0; bx < level.width(); bx += 4) {
            // Levels smaller than a block repeat their edge pixels.
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    const Rgba p = level.at(std::min(bx + x, level.width() - 1), std::min(by + y, level.height() - 1));
                    std::uint8_t* q = &block[(y * 4 + x) * 4];
                    q[0] = p.r;
                    q[1] = p.g;
                    q[2] = p.b;
                    q[3] = p.a;
                }
            }
            switch (format) {
            case DxtFormat::Dxt1: stb_compress_dxt_block(packed, block, 0, STB_DXT_HIGHQUAL); break;
            case DxtFormat::Dxt3: compressDxt3Block(packed, block); break;
            case DxtFormat::Dxt5: stb_compress_dxt_block(packed, block, 1, STB_DXT_HIGHQUAL); break;
            }
            // Only the format's own block size is appended; DXT1 fills just the first 8 of the 16
            // bytes.
            out.insert(out.end(), packed, packed + blockBytes);
        }
    }
}

}  // namespace

std::vector<std::uint8_t> encodeDds(const Image& top, DxtFormat format)
{
    if (!isPowerOfTwo(top.width()) || !isPowerOfTwo(top.height())) {
        fail("DDS pictures must have power-of-two sides");
    }
    const FormatInfo info = infoOf(format);

    std::uint32_t mipCount = 1;
    // Counts halvings until both sides are 1, holding a side that gets there first: 512×512 has 10
    // levels, 256×64 has 9. The loop below relies on halved() shrinking the image the same way.
    for (int w = top.width(), h = top.height(); w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2)) {
        ++mipCount;
    }

    // Zero-filled, so header fields not set below stay 0.
    std::vector<std::uint8_t> out(4 + kHeaderSize, 0);
    out[0] = 'D';
    out[1] = 'D';
    out[2] = 'S';
    out[3] = ' ';
    const size_t h = 4;  // the header starts after the magic
    putU32(out, h + 0, kHeaderSize);
    putU32(out, h + 4, kHeaderFlags);
    putU32(out, h + 8, static_cast<std::uint32_t>(top.height()));
    putU32(out, h + 12, static_cast<std::uint32_t>(top.width()));
    putU32(out, h + 16, levelBytes(top.width(), top.height(), info.blockBytes));
    putU32(out, h + 24, mipCount);
    putU32(out, h + 72, kPixelFormatSize);
    putU32(out, h + 76, kPixelFormatFourCc);
    for (int i = 0; i < 4; ++i) {
        out[h + 80 + i] = static_cast<std::uint8_t>(info.fourCc[i]);
    }
    putU32(out, h + 104, kCaps);

    Image level = top;
    for (std::uint32_t i = 0; i < mipCount; ++i) {
        compressLevel(level, format, out);
        if (i + 1 < mipCount) {
            level = level.halved();
        }
    }
    return out;
}

}  // namespace qel::assets
