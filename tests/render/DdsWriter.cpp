/*
 * Builds a DDS file as one byte string: a 128-byte prefix filled in by offset, then
 * block-compressed pixels. makeDds samples its callback in 4 x 4 tiles, turns each tile into bytes
 * and compresses it. It asks ddsHeader for the prefix last, because the header carries the byte
 * count of the finished data. Called on its own, ddsHeader writes whatever sizes it is given,
 * matching or not.
 */
#include "render/DdsWriter.h"

#include <cstring>  // stb_dxt uses memcpy without including it

#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace qel::test {

namespace {

// Overwrites four existing bytes, lowest first whatever the host's byte order: 124 becomes 7C 00
// 00 00. The string must already reach offset + 4.
void putLittleEndian32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

unsigned char toByte(float value)
{
    return static_cast<unsigned char>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::string ddsHeader(const std::string& fourCc, std::uint32_t width, std::uint32_t height,
                      std::uint32_t linearSize)
{
    std::string bytes(128, '\0');
    std::memcpy(bytes.data(), "DDS ", 4);
    putLittleEndian32(bytes, 4, 124);               // header size
    putLittleEndian32(bytes, 4 + 8, height);
    putLittleEndian32(bytes, 4 + 12, width);
    putLittleEndian32(bytes, 4 + 16, linearSize);
    putLittleEndian32(bytes, 4 + 72, 32);           // pixel format size
    putLittleEndian32(bytes, 4 + 76, 0x4);          // pixel format flags: four-character code
    std::memcpy(bytes.data() + 4 + 80, fourCc.data(), std::min<std::size_t>(fourCc.size(), 4));
    return bytes;
}

std::string makeDds(const std::string& fourCc, int width, int height,
                    const std::function<glm::vec4(int x, int y)>& pixel)
{
    assert(fourCc == "DXT1" || fourCc == "DXT5");
    const bool withAlpha = fourCc == "DXT5";
    const int blockBytes = withAlpha ? 16 : 8;
    // Rounds up, so a width of 5 takes two blocks.
    const int blocksWide = (width + 3) / 4;
    const int blocksHigh = (height + 3) / 4;
    std::string data;
    for (int by = 0; by < blocksHigh; ++by) {
        for (int bx = 0; bx < blocksWide; ++bx) {
            unsigned char block[16 * 4];
            for (int i = 0; i < 16; ++i) {
                // Pixels past the edge repeat the last row or column.
                const int x = std::min(bx * 4 + i % 4, width - 1);
                const int y = std::min(by * 4 + i / 4, height - 1);
                const glm::vec4 color = pixel(x, y);
                for (int c = 0; c < 4; ++c) {
                    block[i * 4 + c] = toByte(color[c]);
                }
            }
            // Sized for a DXT5 block; for DXT1 just the first 8 bytes are appended.
            unsigned char out[16];
            stb_compress_dxt_block(out, block, withAlpha ? 1 : 0, STB_DXT_HIGHQUAL);
            data.append(reinterpret_cast<const char*>(out), static_cast<std::size_t>(blockBytes));
        }
    }
    return ddsHeader(fourCc, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                     static_cast<std::uint32_t>(data.size())) +
           data;
}

}  // namespace qel::test
