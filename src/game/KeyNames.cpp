// KeyNames: the table of GLFW's keys and their settings names, and the player's labels. GLFW's
// header is read for its key codes only.
#include "game/KeyNames.h"

#include "util/Translation.h"
#include "util/Utf8.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>
#include <iterator>

namespace qel {

namespace {

// Every key GLFW has, in order of key code. The names are words, not the keys' symbols: a
// comma would split the settings' list of keys, and a semicolon start a comment. The settings
// keep them in English; the words are translated where they are shown as labels.
const KeyName kKeyNames[] = {
    {GLFW_KEY_SPACE, trMark("Space")},
    {GLFW_KEY_APOSTROPHE, trMark("Apostrophe")},
    {GLFW_KEY_COMMA, trMark("Comma")},
    {GLFW_KEY_MINUS, trMark("Minus")},
    {GLFW_KEY_PERIOD, trMark("Period")},
    {GLFW_KEY_SLASH, trMark("Slash")},
    {GLFW_KEY_0, "0"},
    {GLFW_KEY_1, "1"},
    {GLFW_KEY_2, "2"},
    {GLFW_KEY_3, "3"},
    {GLFW_KEY_4, "4"},
    {GLFW_KEY_5, "5"},
    {GLFW_KEY_6, "6"},
    {GLFW_KEY_7, "7"},
    {GLFW_KEY_8, "8"},
    {GLFW_KEY_9, "9"},
    {GLFW_KEY_SEMICOLON, trMark("Semicolon")},
    {GLFW_KEY_EQUAL, trMark("Equal")},
    {GLFW_KEY_A, "A"},
    {GLFW_KEY_B, "B"},
    {GLFW_KEY_C, "C"},
    {GLFW_KEY_D, "D"},
    {GLFW_KEY_E, "E"},
    {GLFW_KEY_F, "F"},
    {GLFW_KEY_G, "G"},
    {GLFW_KEY_H, "H"},
    {GLFW_KEY_I, "I"},
    {GLFW_KEY_J, "J"},
    {GLFW_KEY_K, "K"},
    {GLFW_KEY_L, "L"},
    {GLFW_KEY_M, "M"},
    {GLFW_KEY_N, "N"},
    {GLFW_KEY_O, "O"},
    {GLFW_KEY_P, "P"},
    {GLFW_KEY_Q, "Q"},
    {GLFW_KEY_R, "R"},
    {GLFW_KEY_S, "S"},
    {GLFW_KEY_T, "T"},
    {GLFW_KEY_U, "U"},
    {GLFW_KEY_V, "V"},
    {GLFW_KEY_W, "W"},
    {GLFW_KEY_X, "X"},
    {GLFW_KEY_Y, "Y"},
    {GLFW_KEY_Z, "Z"},
    {GLFW_KEY_LEFT_BRACKET, trMark("Left Bracket")},
    {GLFW_KEY_BACKSLASH, trMark("Backslash")},
    {GLFW_KEY_RIGHT_BRACKET, trMark("Right Bracket")},
    {GLFW_KEY_GRAVE_ACCENT, trMark("Grave Accent")},
    {GLFW_KEY_WORLD_1, trMark("World 1")},
    {GLFW_KEY_WORLD_2, trMark("World 2")},
    {GLFW_KEY_ESCAPE, trMark("Escape")},
    {GLFW_KEY_ENTER, trMark("Enter")},
    {GLFW_KEY_TAB, trMark("Tab")},
    {GLFW_KEY_BACKSPACE, trMark("Backspace")},
    {GLFW_KEY_INSERT, trMark("Insert")},
    {GLFW_KEY_DELETE, trMark("Delete")},
    {GLFW_KEY_RIGHT, trMark("Right")},
    {GLFW_KEY_LEFT, trMark("Left")},
    {GLFW_KEY_DOWN, trMark("Down")},
    {GLFW_KEY_UP, trMark("Up")},
    {GLFW_KEY_PAGE_UP, trMark("Page Up")},
    {GLFW_KEY_PAGE_DOWN, trMark("Page Down")},
    {GLFW_KEY_HOME, trMark("Home")},
    {GLFW_KEY_END, trMark("End")},
    {GLFW_KEY_CAPS_LOCK, trMark("Caps Lock")},
    {GLFW_KEY_SCROLL_LOCK, trMark("Scroll Lock")},
    {GLFW_KEY_NUM_LOCK, trMark("Num Lock")},
    {GLFW_KEY_PRINT_SCREEN, trMark("Print")},
    {GLFW_KEY_PAUSE, trMark("Pause")},
    {GLFW_KEY_F1, "F1"},
    {GLFW_KEY_F2, "F2"},
    {GLFW_KEY_F3, "F3"},
    {GLFW_KEY_F4, "F4"},
    {GLFW_KEY_F5, "F5"},
    {GLFW_KEY_F6, "F6"},
    {GLFW_KEY_F7, "F7"},
    {GLFW_KEY_F8, "F8"},
    {GLFW_KEY_F9, "F9"},
    {GLFW_KEY_F10, "F10"},
    {GLFW_KEY_F11, "F11"},
    {GLFW_KEY_F12, "F12"},
    {GLFW_KEY_F13, "F13"},
    {GLFW_KEY_F14, "F14"},
    {GLFW_KEY_F15, "F15"},
    {GLFW_KEY_F16, "F16"},
    {GLFW_KEY_F17, "F17"},
    {GLFW_KEY_F18, "F18"},
    {GLFW_KEY_F19, "F19"},
    {GLFW_KEY_F20, "F20"},
    {GLFW_KEY_F21, "F21"},
    {GLFW_KEY_F22, "F22"},
    {GLFW_KEY_F23, "F23"},
    {GLFW_KEY_F24, "F24"},
    {GLFW_KEY_F25, "F25"},
    {GLFW_KEY_KP_0, trMark("Keypad 0")},
    {GLFW_KEY_KP_1, trMark("Keypad 1")},
    {GLFW_KEY_KP_2, trMark("Keypad 2")},
    {GLFW_KEY_KP_3, trMark("Keypad 3")},
    {GLFW_KEY_KP_4, trMark("Keypad 4")},
    {GLFW_KEY_KP_5, trMark("Keypad 5")},
    {GLFW_KEY_KP_6, trMark("Keypad 6")},
    {GLFW_KEY_KP_7, trMark("Keypad 7")},
    {GLFW_KEY_KP_8, trMark("Keypad 8")},
    {GLFW_KEY_KP_9, trMark("Keypad 9")},
    {GLFW_KEY_KP_DECIMAL, trMark("Keypad Decimal")},
    {GLFW_KEY_KP_DIVIDE, trMark("Keypad Divide")},
    {GLFW_KEY_KP_MULTIPLY, trMark("Keypad Multiply")},
    {GLFW_KEY_KP_SUBTRACT, trMark("Keypad Subtract")},
    {GLFW_KEY_KP_ADD, trMark("Keypad Add")},
    {GLFW_KEY_KP_ENTER, trMark("Keypad Enter")},
    {GLFW_KEY_KP_EQUAL, trMark("Keypad Equal")},
    {GLFW_KEY_LEFT_SHIFT, trMark("Left Shift")},
    {GLFW_KEY_LEFT_CONTROL, trMark("Left Control")},
    {GLFW_KEY_LEFT_ALT, trMark("Left Alt")},
    {GLFW_KEY_LEFT_SUPER, trMark("Left Super")},
    {GLFW_KEY_RIGHT_SHIFT, trMark("Right Shift")},
    {GLFW_KEY_RIGHT_CONTROL, trMark("Right Control")},
    {GLFW_KEY_RIGHT_ALT, trMark("Right Alt")},
    {GLFW_KEY_RIGHT_SUPER, trMark("Right Super")},
    {GLFW_KEY_MENU, trMark("Menu")},
};

// Gives back a view into the caller's own characters, so it lives only as long as they do. Only
// spaces and tabs count as blank. Both loops test for empty before looking at an end character, so
// text made of blanks alone shrinks to an empty view instead of reading past it.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The upper case of one letter, by code point; anything else unchanged.
char32_t upperCase(char32_t c)
{
    // ASCII lower case lies 0x20 above upper case: 'a' 0x61 becomes 'A' 0x41.
    if (c >= U'a' && c <= U'z') {
        return c - 0x20;
    }
    // Two code points are cut out of these runs: 0xF7 is the division sign, which has no case, and
    // 0x3C2 less 0x20 would be 0x3A2, which is no letter. Examples: ä 0xE4 becomes Ä 0xC4, and α
    // 0x3B1 becomes Α 0x391. ß (0xDF) lies just below the first run and stays as it is.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F)) {
        return c - 0x20;  // Latin-1, Greek and Russian's Cyrillic: one block apart
    }
    // This row has its upper case 0x50 below, not 0x20: ё 0x451 becomes Ё 0x401.
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;  // Cyrillic's other letters (ё, є, і, ї, ў, ...)
    }
    // Letters whose upper case sits at a distance of its own, so no run covers them.
    switch (c) {
    case 0xFF: return 0x178;    // ÿ
    case 0x131: return U'I';    // dotless ı
    case 0x3C2: return 0x3A3;   // final ς
    case 0x3AC: return 0x386;   // ά
    case 0x3CC: return 0x38C;   // ό
    case 0x491: return 0x490;   // ґ
    default: break;
    }
    // The accented Greek vowels keep two distances: έ 0x3AD less 0x25 is Έ 0x388, and ύ 0x3CD less
    // 0x3F is Ύ 0x38E.
    if ((c >= 0x3AD && c <= 0x3AF) || (c >= 0x3CD && c <= 0x3CE)) {
        return c - (c <= 0x3AF ? 0x25 : 0x3F);  // έ ή ί, ύ ώ
    }
    // Latin Extended-A: pairs of upper then lower case, odd lower case but for three runs.
    const bool evenLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // The excluded code points are not halves of a neighbouring pair. Without its exclusion ŉ
    // (0x149) would turn into 0x148, a different letter.
    if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178) {
        // The comparison is true just when c is the lower-case half of its pair, and the upper
        // half is then one below. ā 0x101 is odd in an odd-lower run and gives 0x100; ĺ 0x13A is
        // even in an even-lower run and gives 0x139; Ā 0x100 fails the test and stays.
        return (c % 2 == 0) == evenLower ? c - 1 : c;
    }
    return c;
}

}  // namespace

// Points into a constant table that lasts as long as the program, so callers may keep the pointers
// and the names.
const KeyName* keyNamesBegin()
{
    return std::begin(kKeyNames);
}

// One past the last entry: a bound to compare with, not an entry to read.
const KeyName* keyNamesEnd()
{
    return std::end(kKeyNames);
}

const char* keyName(int key)
{
    // A binary search, which works only while kKeyNames stays sorted by key code. An entry added
    // out of order could make its own lookup or that of other keys fail.
    const KeyName* found = std::lower_bound(keyNamesBegin(), keyNamesEnd(), key,
                                            [](const KeyName& entry, int k) { return entry.key < k; });
    // The search stops at the first entry whose code is not below `key`, which need not be a
    // match: GLFW_KEY_UNKNOWN (-1) stops at Space. A code above the last entry gives the end, so
    // that test has to come before the entry is read.
    return found != keyNamesEnd() && found->key == key ? found->name : nullptr;
}

std::optional<int> keyNamed(std::string_view name)
{
    name = trimmed(name);
    // A plain scan, since the table is sorted by code and not by name. Blanks inside a name still
    // count: " left shift " finds the key, but two spaces between the words do not.
    for (const KeyName& entry : kKeyNames) {
        if (equalIgnoringCase(entry.name, name)) {
            return entry.key;
        }
    }
    return std::nullopt;
}

std::string keyLabel(int key, const char* layoutLabel)
{
    // The null test has to come first, as the second one reads the character.
    if (layoutLabel != nullptr && *layoutLabel != '\0') {
        return upperCaseLetters(layoutLabel);
    }
    const char* name = keyName(key);
    // A key with neither a layout label nor a name in the table still gets something to show.
    return name != nullptr ? tr(name) : "?";
}

// Decodes one character at a time, maps it with upperCase and encodes it again. The first
// malformed sequence gives up the work done so far and returns the whole text unchanged, so a
// label is never half converted.
std::string upperCaseLetters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character c = decodeUtf8Character(text.substr(i));
        if (!c.wellFormed) {
            return std::string(text);
        }
        out += encodeUtf8(upperCase(c.codePoint));
        i += c.length;
    }
    return out;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from `b` as `a`
    // has. The casts are needed because std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 0x7F.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace qel
