// Editing a player's INI text: only the values asked change, where the reader takes them from;
// comments, unknown keys, spacing, continued values and repeated keys stay as they were, and a
// value or name that would not read back whole is refused with the text left alone.
#include "util/IniChanges.h"
#include "util/IniValues.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// A settings file as a player keeps it: a section given twice, a key given twice, a value
// continued on an indented line, a key the game does not know, odd spacing and both kinds of
// comment.
const std::string kPlayerFile =
    "; my settings\n"
    "[Window]\n"
    "Width   =  1024   ; my monitor\n"
    "height=768\n"
    "title = Qel\n"
    "  the game\n"
    "\n"
    "[sound]\n"
    "volume = 0.5\n"
    "volume = 0.9\n"
    "unknownKey = kept\n"
    "\n"
    "# window again\n"
    "[window]\n"
    "fullscreen : true\n";

// `text` with its one occurrence of `from` replaced by `to`.
std::string replacedOnce(const std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
}

TEST(IniChanges, ChangesOnlyTheValueAskedWhereTheReaderTakesIt)
{
    struct Case {
        const char* what;
        IniChange change;
        std::string from;  // the bytes of the player's file that change
        std::string to;
    };
    const Case cases[] = {
        {"inline comment and spacing kept", {"window", "width", "1280"},
         "Width   =  1024   ; my monitor\n", "Width   =  1280   ; my monitor\n"},
        {"names in another case", {"WINDOW", "HEIGHT", "800"}, "height=768\n", "height=800\n"},
        {"a continued value replaced whole", {"window", "title", "Qel 2"}, "title = Qel\n  the game\n",
         "title = Qel 2\n"},
        {"the last of a repeated key", {"sound", "volume", "0.7"}, "volume = 0.9\n", "volume = 0.7\n"},
        {"the section's later block", {"window", "fullscreen", "false"}, "fullscreen : true\n",
         "fullscreen : false\n"},
        {"emptied", {"sound", "unknownkey", ""}, "unknownKey = kept\n", "unknownKey = \n"},
        {"added to the last block, spaced as it is", {"window", "vsync", "true"}, "fullscreen : true\n",
         "fullscreen : true\nvsync : true\n"},
        {"added after the block's last entry", {"sound", "muted", "yes"}, "unknownKey = kept\n",
         "unknownKey = kept\nmuted = yes\n"},
        {"a new section at the end", {"input", "invertMouseY", "true"}, "fullscreen : true\n",
         "fullscreen : true\n\n[input]\ninvertMouseY = true\n"},
    };
    for (const Case& c : cases) {
        const IniChangesResult result = applyIniChanges(kPlayerFile, {c.change});
        EXPECT_TRUE(result.refused.empty()) << c.what;
        EXPECT_EQ(result.text, replacedOnce(kPlayerFile, c.from, c.to)) << c.what;
        EXPECT_EQ(IniValues(result.text).Get(c.change.section, c.change.key, "(none)"), c.change.value) << c.what;
    }
}

TEST(IniChanges, KeepsEveryOtherValueThroughManyChanges)
{
    const std::vector<IniChange> changes = {
        {"window", "width", "1920"}, {"window", "title", "Qel"},     {"sound", "volume", "0"},
        {"camera", "far", "200"},    {"camera", "near", "0.5"},     {"window", "resizable", "false"},
    };
    const IniChangesResult result = applyIniChanges(kPlayerFile, changes);
    EXPECT_TRUE(result.refused.empty());
    IniValues::Values expected = IniValues(kPlayerFile).values();
    for (const IniChange& change : changes) {
        expected[{change.section, change.key}] = change.value;
    }
    EXPECT_EQ(IniValues(result.text).values(), expected);
    // The second key of a new section joins the first.
    EXPECT_NE(result.text.find("\n[camera]\nfar = 200\nnear = 0.5\n"), std::string::npos) << result.text;
}

TEST(IniChanges, LeavesTheTextByteForByteWhenNothingChanges)
{
    // Values the text already gives, among them one of a repeated key and a continued one, and
    // odd files: no line end at the end, CRLF line ends, a byte order mark.
    const std::vector<IniChange> same = {
        {"window", "width", "1024"}, {"sound", "volume", "0.9"}, {"window", "title", "Qel\nthe game"}};
    EXPECT_EQ(applyIniChanges(kPlayerFile, same).text, kPlayerFile);
    for (const std::string& text : {std::string("[a]\nk = 1"), std::string("[a]\r\nk = 1\r\n"),
                                    std::string("\xEF\xBB\xBF[a]\nk = 1\n")}) {
        EXPECT_EQ(applyIniChanges(text, {{"a", "k", "1"}}).text, text);
    }
}

TEST(IniChanges, KeepsTheFilesLineEndsAndItsByteOrderMark)
{
    struct Case {
        const char* what;
        std::string text;
        IniChange change;
        std::string expected;
    };
    const Case cases[] = {
        {"no line end at the end", "[a]\nk = 1", {"a", "j", "2"}, "[a]\nk = 1\nj = 2\n"},
        {"CRLF", "[a]\r\nk = 1\r\n", {"b", "j", "2"}, "[a]\r\nk = 1\r\n\r\n[b]\r\nj = 2\r\n"},
        {"byte order mark", "\xEF\xBB\xBF[a]\nk = 1\n", {"a", "k", "2"}, "\xEF\xBB\xBF[a]\nk = 2\n"},
        {"empty text", "", {"a", "k", "1"}, "[a]\nk = 1\n"},
        {"before the first section", "; top\n[a]\nk = 1\n", {"", "top", "1"}, "top = 1\n; top\n[a]\nk = 1\n"},
        {"an empty value before an inline comment", "[a]\nk = ;later\n", {"a", "k", "5"}, "[a]\nk = 5 ;later\n"},
        // An indented line after the heading is no continuation: the new key goes after it,
        // not between them, where the line would become part of its value.
        {"after an indented line the reader rejects", "[a]\n  junk\n; note\n", {"a", "k", "1"},
         "[a]\n  junk\nk = 1\n; note\n"},
    };
    for (const Case& c : cases) {
        const IniChangesResult result = applyIniChanges(c.text, {c.change});
        EXPECT_TRUE(result.refused.empty()) << c.what;
        EXPECT_EQ(result.text, c.expected) << c.what;
    }
}

TEST(IniChanges, RefusesWhatWouldNotReadBackAndLeavesTheTextForIt)
{
    const std::string longComment = "[a]\nk = v ;" + std::string(185, 'c') + "\n";
    // A line longer than the reader takes: its rest is read as a heading of its own, so the
    // key below it lies in another section than the lines say.
    const std::string cutLine = "[a]\nk = " + std::string(195, 'x') + "[b]\nz = 5\n";
    struct Case {
        const char* what;
        std::string text;
        IniChange change;
        IniChangeRefusal reason;
    };
    const Case cases[] = {
        {"leading space", kPlayerFile, {"window", "title", " Qel"}, IniChangeRefusal::badValue},
        {"trailing tab", kPlayerFile, {"window", "title", "Qel\t"}, IniChangeRefusal::badValue},
        {"a comment after a space", kPlayerFile, {"window", "title", "Qel ;x"}, IniChangeRefusal::badValue},
        {"a comment at the start", kPlayerFile, {"window", "title", ";x"}, IniChangeRefusal::badValue},
        {"a newline", kPlayerFile, {"window", "title", "a\nb"}, IniChangeRefusal::badValue},
        {"a carriage return", kPlayerFile, {"window", "title", "a\rb"}, IniChangeRefusal::badValue},
        {"too long a value", kPlayerFile, {"window", "title", std::string(kMaxIniValueBytes + 1, 'q')},
         IniChangeRefusal::badValue},
        {"an empty key", kPlayerFile, {"window", "", "1"}, IniChangeRefusal::badName},
        {"a key with '='", kPlayerFile, {"window", "a=b", "1"}, IniChangeRefusal::badName},
        {"a key read as a comment", kPlayerFile, {"window", "#k", "1"}, IniChangeRefusal::badName},
        {"an indented key", kPlayerFile, {"window", " k", "1"}, IniChangeRefusal::badName},
        {"a section with ']'", kPlayerFile, {"a]b", "k", "1"}, IniChangeRefusal::badName},
        {"too long a name", kPlayerFile, {"window", std::string(kMaxIniNameBytes + 1, 'k'), "1"},
         IniChangeRefusal::badName},
        {"a line the inline comment makes too long", longComment, {"a", "k", "0123456789"},
         IniChangeRefusal::lineTooLong},
        {"a key the reader finds elsewhere", cutLine, {"a", "z", "7"}, IniChangeRefusal::notReadBack},
    };
    // inih 55 (Debian 12) reads a line of at most 199 bytes and the rest as a line of its own;
    // inih 59 (Debian 13) reads long lines whole, and there the cut line's key is found where the
    // lines say: that case needs a reader that cuts.
    const bool readerCutsLongLines = IniValues(cutLine).Get("b", "z", "") == "5";
    for (const Case& c : cases) {
        if (c.text == cutLine && !readerCutsLongLines) {
            continue;
        }
        const IniChangesResult result = applyIniChanges(c.text, {{"sound", "volume", "0.1"}, c.change});
        ASSERT_EQ(result.refused.size(), 1u) << c.what;
        EXPECT_EQ(result.refused[0].index, 1u) << c.what;
        EXPECT_EQ(result.refused[0].reason, c.reason) << c.what;
        // The other change is made all the same.
        EXPECT_EQ(result.text, applyIniChanges(c.text, {{"sound", "volume", "0.1"}}).text) << c.what;
        if (c.reason == IniChangeRefusal::badValue) {
            EXPECT_FALSE(readsBackWhole(c.change.value)) << c.what;
        }
    }
}

TEST(IniChanges, TheLongestValueAndNameReadBackWhole)
{
    const std::string value = std::string(kMaxIniValueBytes - 3, 'v') + "; #";
    const std::string key(kMaxIniNameBytes, 'k');
    ASSERT_TRUE(readsBackWhole(value));
    for (const std::string& text : {std::string("[a]\r\nk = 1\r\n"), std::string("[a]\r\n" + key + " = 1\r\n")}) {
        const IniChangesResult result = applyIniChanges(text, {{"a", key, value}});
        EXPECT_TRUE(result.refused.empty());
        EXPECT_EQ(IniValues(result.text).Get("a", key, ""), value);
    }
}

}  // namespace
}  // namespace qel
