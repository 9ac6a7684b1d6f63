/*
 * Writes a 44-byte RIFF header and then the samples as 16-bit integers. The sizes in the header
 * come from the sample count, so the file is built in one pass with nothing patched afterwards.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>

namespace qel::assets {

namespace {

void putU16(std::vector<std::uint8_t>& out, unsigned value)
{
    // Low byte first, as RIFF requires: 44100 (0xAC44) becomes 44 AC.
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Samples& samples)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: the other 36 header bytes and the data.
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1);  // integer PCM
    putU16(out, 1);  // mono
    putU32(out, kSampleRate);
    putU32(out, kSampleRate * 2);  // bytes a second
    putU16(out, 2);                // bytes a frame
    putU16(out, 16);               // bits a sample
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float s : samples) {
        // Clamping comes first, so the result stays within -32767 to 32767 and fits the cast to 16
        // bits.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        putU16(out, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))));
    }
    return out;
}

}  // namespace qel::assets
