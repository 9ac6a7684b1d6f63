// Utf8: the one decoder of UTF-8 text into Unicode code points, for the names a win is kept
// under and for the screen text. Bytes that are not well-formed UTF-8 decode one at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qel {

// What a malformed byte stands for: the Unicode replacement character.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

struct Utf8Character {
    std::size_t length = 0;  // bytes the character takes (1 for a malformed byte)
    char32_t codePoint = 0;  // kReplacementCharacter for a malformed byte
    bool wellFormed = false;
};

// The character at the start of `text`, which must not be empty. Where the bytes there are not
// one well-formed character (a stray continuation byte, a lead byte no character starts with,
// an overlong form, a surrogate, a code point past U+10FFFF, a sequence cut short), only the
// first byte is taken, as U+FFFD: the next character is looked for from the byte after it.
Utf8Character decodeUtf8Character(std::string_view text);

// Every character of `text`, each malformed byte as one U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// `codePoint` in UTF-8 (one to four bytes); a surrogate or a value past U+10FFFF, which no
// text holds, as U+FFFD.
std::string encodeUtf8(char32_t codePoint);

// `text` without its last character (all its bytes: what Backspace takes from a typed name).
std::string withoutLastCharacter(std::string_view text);

}  // namespace qel
