#include "records/PlayerName.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace qel {

namespace {

// Bytes of buffer the password entry may take before the default name is used instead.
constexpr std::size_t kLargestPasswordEntry = 1 << 20;

// A character of UTF-8 longer than one byte: the lead byte's marker bits under `mask`, the
// sequence's length, and the lowest code point it may carry (a shorter form of one is overlong).
struct Utf8Form {
    unsigned char mask;
    unsigned char marker;
    std::size_t length;
    std::uint32_t lowest;
};

constexpr std::array<Utf8Form, 3> kUtf8Forms{{
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
}};

struct Utf8Character {
    std::size_t length = 0;  // bytes; 0: no well-formed character
    std::uint32_t codePoint = 0;
};

// The well-formed UTF-8 character at the start of `text` (not empty); length 0 when the bytes
// there are not one: a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF,
// cut short.
Utf8Character decodeUtf8(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(0) < 0x80) {
        return {1, byte(0)};
    }
    const auto form = std::find_if(kUtf8Forms.begin(), kUtf8Forms.end(),
                                   [&](const Utf8Form& f) { return (byte(0) & f.mask) == f.marker; });
    if (form == kUtf8Forms.end() || text.size() < form->length) {
        return {};
    }
    std::uint32_t codePoint = byte(0) & static_cast<unsigned char>(~form->mask);
    for (std::size_t i = 1; i < form->length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        codePoint = codePoint << 6 | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < form->lowest || surrogate || codePoint > 0x10FFFF) {
        return {};
    }
    return {form->length, codePoint};
}

// Control characters (C0 with tab and line feed, DEL, C1 with NEL) and the line and paragraph
// separators: what would break a line of the times file or a line of text on screen.
bool isDropped(std::uint32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 ||
           codePoint == 0x2029;
}

// The printable characters of `raw`, each kept whole.
std::vector<std::string_view> printableCharacters(std::string_view raw)
{
    std::vector<std::string_view> characters;
    while (!raw.empty()) {
        const Utf8Character character = decodeUtf8(raw);
        if (character.length == 0) {
            raw.remove_prefix(1);  // a byte that starts no character
            continue;
        }
        if (!isDropped(character.codePoint)) {
            characters.push_back(raw.substr(0, character.length));
        }
        raw.remove_prefix(character.length);
    }
    return characters;
}

}  // namespace

std::string cleanPlayerName(std::string_view raw)
{
    const std::vector<std::string_view> characters = printableCharacters(raw);
    std::size_t first = 0;
    while (first < characters.size() && characters[first] == " ") {
        ++first;
    }
    std::size_t end = std::min(characters.size(), first + kMaxPlayerNameCharacters);
    while (end > first && characters[end - 1] == " ") {
        --end;
    }
    std::string name;
    for (std::size_t i = first; i < end; ++i) {
        name += characters[i];
    }
    return name.empty() ? kFallbackPlayerName : name;
}

bool isCleanPlayerName(std::string_view name)
{
    return !name.empty() && cleanPlayerName(name) == name;
}

std::string defaultPlayerName()
{
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r rather than getpwuid: the game's other threads may ask the database too. An
    // entry larger than the suggested buffer asks for a larger one.
    int error = 0;
    while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < kLargestPasswordEntry) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || found->pw_name == nullptr) {
        return kFallbackPlayerName;
    }
    return cleanPlayerName(found->pw_name);
}

}  // namespace qel
