// Player names: only printable characters, trimmed, at most 24 characters, "Player" when
// nothing is left.
#include "records/PlayerName.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace qel {
namespace {

TEST(PlayerName, KeepsPrintableCharactersTrimmedAndCut)
{
    struct Case {
        std::string raw;
        std::string clean;
    };
    const Case cases[] = {
        {"Alice", "Alice"},
        {"  Bob the Builder  ", "Bob the Builder"},
        {"Zoë Ñandú 鳥", "Zoë Ñandú 鳥"},
        {"🚀 pilot", "🚀 pilot"},
        // Control characters go wherever they are; what they leave is trimmed.
        {"\tAl\nice\r\x7f\x01 ", "Alice"},
        {std::string("Al\0ice", 6), "Alice"},
        {"Al\xc2\x85ice", "Alice"},                    // NEL, a C1 control
        {"Al\xe2\x80\xa8ice\xe2\x80\xa9", "Alice"},    // line and paragraph separators
        // Bytes that are not well-formed UTF-8: stray, overlong, a surrogate, past U+10FFFF, cut short.
        {"A\x80l\xffi\xc0\xaf" "c\xed\xa0\x80" "e\xf4\x90\x80\x80!\xe2\x82", "Alice!"},
        // 24 characters, not bytes; spaces the cut leaves at the end go too.
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},
        {"éééééééééééééééééééééééééé", "éééééééééééééééééééééééé"},
        {"abcdefghijklmnopqrstuvw yz", "abcdefghijklmnopqrstuvw"},
        {"", "Player"},
        {"   ", "Player"},
        {"\n\t\x1b", "Player"},
        {"\xff\xfe", "Player"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cleanPlayerName(c.raw), c.clean) << ::testing::PrintToString(c.raw);
        EXPECT_TRUE(isCleanPlayerName(c.clean)) << c.clean;
    }
    for (const char* unclean : {"", " Alice", "Alice ", "Al\tice", "abcdefghijklmnopqrstuvwxy"}) {
        EXPECT_FALSE(isCleanPlayerName(unclean)) << ::testing::PrintToString(std::string(unclean));
    }
}

TEST(PlayerName, TheDefaultIsTheLoginNameCleaned)
{
    // The tests' own user, read the plain way: the game's reader must give the same name.
    const passwd* entry = getpwuid(getuid());
    const std::string expected = entry != nullptr && entry->pw_name != nullptr ? cleanPlayerName(entry->pw_name)
                                                                               : std::string(kFallbackPlayerName);
    EXPECT_EQ(defaultPlayerName(), expected);
}

}  // namespace
}  // namespace qel
