// Utf8: the lead byte's forms as a table, the continuation bytes and the forbidden values
// checked once for every length.
#include "util/Utf8.h"

#include <algorithm>
#include <array>

namespace qel {

namespace {

// A character of UTF-8 longer than one byte: the lead byte's marker bits under `mask`, the
// sequence's length, and the lowest code point it may carry (a shorter form of one is overlong).
struct Utf8Form {
    unsigned char mask;
    unsigned char marker;
    std::size_t length;
    char32_t lowest;
};

constexpr std::array<Utf8Form, 3> kUtf8Forms{{
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
}};

constexpr char32_t kHighestCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

constexpr Utf8Character kMalformedByte{1, kReplacementCharacter, false};

}  // namespace

Utf8Character decodeUtf8Character(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(0) < 0x80) {
        return {1, byte(0), true};
    }
    const auto form = std::find_if(kUtf8Forms.begin(), kUtf8Forms.end(),
                                   [&](const Utf8Form& f) { return (byte(0) & f.mask) == f.marker; });
    if (form == kUtf8Forms.end() || text.size() < form->length) {
        return kMalformedByte;
    }
    char32_t codePoint = byte(0) & static_cast<unsigned char>(~form->mask);
    for (std::size_t i = 1; i < form->length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return kMalformedByte;
        }
        codePoint = codePoint << 6 | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate;
    if (codePoint < form->lowest || surrogate || codePoint > kHighestCodePoint) {
        return kMalformedByte;
    }
    return {form->length, codePoint, true};
}

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string codePoints;
    codePoints.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character character = decodeUtf8Character(text);
        codePoints.push_back(character.codePoint);
        text.remove_prefix(character.length);
    }
    return codePoints;
}

std::string encodeUtf8(char32_t codePoint)
{
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        codePoint = kReplacementCharacter;
    }
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

std::string withoutLastCharacter(std::string_view text)
{
    // The characters as the decoder reads them, so that a malformed byte goes on its own.
    std::size_t last = 0;
    for (std::size_t at = 0; at < text.size();) {
        last = at;
        at += decodeUtf8Character(text.substr(at)).length;
    }
    return std::string(text.substr(0, last));
}

}  // namespace qel
