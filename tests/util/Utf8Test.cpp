// Decoding UTF-8: well-formed characters of every length, and each kind of malformed byte as
// one U+FFFD per byte with decoding going on at the next byte.
#include "util/Utf8.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

constexpr char32_t kBad = kReplacementCharacter;

TEST(Utf8, DecodesCharactersAndEveryMalformedByteAsOneReplacement)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string codePoints;
    };
    // An explicit length of 4 keeps the NUL and what follows it, which a plain literal would cut
    // off. Some literals are split because a hex escape takes in every hex digit after it: "\xbf"
    // directly followed by "b" would be read as one escape. Replacements are counted by byte, so
    // the two encoded surrogates, three bytes each, give six.
    const Case cases[] = {
        {"empty", "", U""},
        {"ASCII, NUL included", std::string("A\0~\x7f", 4), std::u32string(U"A\0~\x7f", 4)},
        {"two bytes: lowest, Ä, ß, highest", "\xc2\x80\xc3\x84\xc3\x9f\xdf\xbf", U"\x80\xc4\xdf\x7ff"},
        {"three bytes: lowest, €, U+FFFD itself, highest", "\xe0\xa0\x80\xe2\x82\xac\xef\xbf\xbd\xef\xbf\xbf",
         U"\x800\x20ac\xfffd\xffff"},
        {"four bytes: lowest, a rocket, highest", "\xf0\x90\x80\x80\xf0\x9f\x9a\x80\xf4\x8f\xbf\xbf",
         U"\x10000\x1f680\x10ffff"},
        {"stray continuation bytes", "a\x80\xbf" "b", U"a\xfffd\xfffd" "b"},
        {"lead bytes that start nothing", "\xf8\xfc\xfe\xff", {kBad, kBad, kBad, kBad}},
        {"overlong two bytes (C0 AF is '/')", "\xc0\xaf" "x", U"\xfffd\xfffdx"},
        {"overlong three bytes", "\xe0\x80\xaf", {kBad, kBad, kBad}},
        {"overlong four bytes", "\xf0\x80\x80\xaf", {kBad, kBad, kBad, kBad}},
        {"surrogates, high and low", "\xed\xa0\x80\xed\xbf\xbf", {kBad, kBad, kBad, kBad, kBad, kBad}},
        {"past U+10FFFF", "\xf4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
        {"cut short by the end", "x\xe2\x82", U"x\xfffd\xfffd"},
        {"cut short by the next character", "\xc3" "A\xe2\x82" "B\xf0\x9f\x9a" "C", U"\xfffd" "A\xfffd\xfffd" "B\xfffd\xfffd\xfffd" "C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.bytes), c.codePoints) << c.what;
    }
}

TEST(Utf8, TellsAMalformedByteFromAWrittenReplacementCharacter)
{
    // The bytes EF BF BD are a valid encoding of U+FFFD, so only the length and wellFormed tell
    // this result from a decoding failure.
    const Utf8Character written = decodeUtf8Character("\xef\xbf\xbd");
    EXPECT_EQ(written.codePoint, kReplacementCharacter);
    EXPECT_EQ(written.length, 3u);
    EXPECT_TRUE(written.wellFormed);

    // C3 needs a continuation byte and "(" is not one. The length is 1 and not 2, so that the "("
    // is decoded next and not lost.
    const Utf8Character malformed = decodeUtf8Character("\xc3(");
    EXPECT_EQ(malformed.codePoint, kReplacementCharacter);
    EXPECT_EQ(malformed.length, 1u);
    EXPECT_FALSE(malformed.wellFormed);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST(Utf8, EncodesWhatItDecodesAndBackspaceTakesWholeCharacters)
{
    // These cover every encoded length: one byte for A, two for U+00E9 and U+0141, three for
    // U+20AC, and four for the last two.
    for (const char32_t c : {U'A', U'\u00E9', U'\u0141', U'\u20AC', U'\U0001F680', U'\U0010FFFF'}) {
        const std::string bytes = encodeUtf8(c);
        const Utf8Character back = decodeUtf8Character(bytes);
        EXPECT_TRUE(back.wellFormed);
        EXPECT_EQ(back.codePoint, c);
        EXPECT_EQ(back.length, bytes.size());
    }
    // Values that UTF-8 cannot carry, surrogates and anything past U+10FFFF, are encoded as
    // U+FFFD.
    EXPECT_EQ(encodeUtf8(0xD800), "\xEF\xBF\xBD") << "a surrogate";
    EXPECT_EQ(encodeUtf8(0x110000), "\xEF\xBF\xBD");

    // A whole character goes at once, so both bytes of C3 AB disappear. A malformed byte counts as
    // a character of its own, so "\x80\x80" loses just one, and empty text stays empty.
    const std::pair<std::string, std::string> backspaces[] = {
        {"", ""}, {"a", ""}, {"Zo\xC3\xAB", "Zo"}, {"x\xF0\x9F\x9A\x80", "x"}, {"ab\xC3", "ab"}, {"\x80\x80", "\x80"},
    };
    for (const auto& [typed, left] : backspaces) {
        EXPECT_EQ(withoutLastCharacter(typed), left) << typed;
    }
}

}  // namespace
}  // namespace qel
