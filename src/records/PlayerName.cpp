#include "records/PlayerName.h"

#include "util/Utf8.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace qel {

namespace {

// Bytes of buffer the password entry may take before the default name is used instead.
constexpr std::size_t kLargestPasswordEntry = 1 << 20;

// Control characters (C0 with tab and line feed, DEL, C1 with NEL) and the line and paragraph
// separators: what would break a line of the times file or a line of text on screen.
bool isDropped(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 ||
           codePoint == 0x2029;
}

// The printable characters of `raw`, each kept whole.
std::vector<std::string_view> printableCharacters(std::string_view raw)
{
    std::vector<std::string_view> characters;
    while (!raw.empty()) {
        const Utf8Character character = decodeUtf8Character(raw);
        if (!character.wellFormed) {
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
