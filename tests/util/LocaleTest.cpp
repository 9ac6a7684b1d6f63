// The player's locale: numbers read and written the same under a decimal comma, and the
// language of the texts as the environment and the player's choice make it, with the build's
// own catalogues.
#include "app/CommandLine.h"
#include "app/ControlsGuide.h"
#include "game/Settings.h"
#include "records/TimesListing.h"
#include "support/TempDirectory.h"
#include "support/TextLines.h"
#include "util/Locale.h"
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qel {
namespace {

using test::linesOf;

// The environment the locale is made from, put back as it was after each test, and the
// program's locale back to C, as a test program starts.
class LocaleTest : public ::testing::Test {
protected:
    LocaleTest()
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("LOCPATH", QEL_TEST_LOCALES, 1);
        unsetenv("LANGUAGE");
    }
    ~LocaleTest() override
    {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::setlocale(LC_ALL, "C");
    }

    static std::string printed(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }

    static constexpr const char* kVariables[] = {"LC_ALL", "LANGUAGE", "LOCPATH"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(LocaleTest, UnderADecimalCommaTheSettingsStillReadAndNumbersPrintWithAPoint)
{
    test::TempDirectory dir;
    dir.writeFile("settings.ini", "[input]\nmouseSensitivity = 1.5\n[gamepad]\ndeadZone = 0.25\n");
    const std::string path = (dir.path() / "settings.ini").string();
    setenv("LC_ALL", "de_DE.UTF-8", 1);

    // The locale as the environment gives it, numbers included: the reader stops at the point.
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "the tests' German locale is missing";
    ASSERT_EQ(printed(1.5), "1,50") << "the locale has no decimal comma";
    Settings misread;
    loadSettings(path, misread);
    EXPECT_FLOAT_EQ(misread.mouseSensitivity, 1.0f) << "what a game that keeps the locale's numbers reads";

    setUpLocale(QEL_RUN_DIR "/locale");
    Settings settings;
    loadSettings(path, settings);
    EXPECT_FLOAT_EQ(settings.mouseSensitivity, 1.5f);
    EXPECT_FLOAT_EQ(settings.gamepad.deadZone, 0.25f);
    EXPECT_EQ(printed(1.5), "1.50");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "de_DE.UTF-8") << "characters stay the player's";
}

TEST_F(LocaleTest, TheShownLanguageFollowsTheEnvironmentAndThePlayersChoice)
{
    struct Case {
        const char* environment;  // LC_ALL
        const char* chosen;       // the options' language
        const char* shown;
    };
    const Case cases[] = {
        {"C", "", "en"},           {"C", "de", "de"},           {"C", "es", "es"},
        {"de_DE.UTF-8", "", "de"}, {"de_DE.UTF-8", "en", "en"}, {"de_DE.UTF-8", "fr", "fr"},
        {"C.UTF-8", "fr", "fr"},
    };
    for (const Case& c : cases) {
        // A game starting in this environment.
        setenv("LC_ALL", c.environment, 1);
        unsetenv("LANGUAGE");
        setUpLocale(QEL_RUN_DIR "/locale");
        // From another choice first: gettext must not keep the translations it looked up.
        useLanguage("es");
        (void)tr("Resume");
        useLanguage(c.chosen);
        const std::string shown = shownLanguage();
        EXPECT_EQ(shown, c.shown) << c.environment << " choosing \"" << c.chosen << "\"";
        if (shown == "en") {
            EXPECT_STREQ(tr("Resume"), "Resume");
        } else {
            EXPECT_STRNE(tr("Resume"), "Resume") << shown << ": no translation";
        }
        EXPECT_EQ(printed(0.5), "0.50");
    }
}

// The character column at which `part` begins in `line`; none when it is not there.
std::optional<std::size_t> columnOf(const std::string& line, const std::string& part)
{
    const std::size_t at = line.find(part);
    return at == std::string::npos ? std::nullopt : std::optional(decodeUtf8(line.substr(0, at)).size());
}

TEST_F(LocaleTest, HelpAndTheTimesTableLineUpInCharactersInEveryLanguage)
{
    const std::string english = usageText();
    const std::vector<TimeEntry> wins{{24516, 1797409542, 5, "Zo\xC3\xAB"}, {125000, 0, 3, "Bob"}};
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const char* language : {"de", "fr", "es"}) {
        setUpLocale(QEL_RUN_DIR "/locale");
        useLanguage(language);
        const std::string usage = usageText();
        EXPECT_NE(usage, english) << language;
        std::optional<std::size_t> actionColumn;
        for (const std::string& line : linesOf(usage)) {
            EXPECT_LE(decodeUtf8(line).size(), 80u) << language << ": " << line;
        }
        // Every control's action begins in the same column, after its keys or under them.
        const std::vector<std::string> lines = linesOf(usage);
        for (const ControlGuideEntry& control : kControlsGuide) {
            const std::string action = tr(control.action);
            const std::string firstWords = action.substr(0, action.find(' ', action.find(' ') + 1));
            const auto keysLine = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
                const std::string keys = std::string("  ") + tr(control.keys);
                return line.rfind(keys, 0) == 0 && (line.size() == keys.size() || line[keys.size()] == ' ');
            });
            ASSERT_NE(keysLine, lines.end()) << language << ": " << tr(control.keys);
            const std::string& actionLine = columnOf(*keysLine, firstWords) ? *keysLine : *(keysLine + 1);
            const std::optional<std::size_t> column = columnOf(actionLine, firstWords);
            ASSERT_TRUE(column) << language << ": " << firstWords;
            EXPECT_EQ(*column, actionColumn.value_or(*column)) << language << ": " << actionLine;
            actionColumn = column;
        }
        EXPECT_TRUE(actionColumn) << language;
        // The names, last, begin in one column under their heading.
        const std::vector<std::string> table = linesOf(formatTimesTable(wins));
        ASSERT_EQ(table.size(), 3u);
        const std::optional<std::size_t> nameColumn = columnOf(table[0], tr("Name"));
        ASSERT_TRUE(nameColumn) << language << ": " << table[0];
        EXPECT_EQ(columnOf(table[1], "Zo\xC3\xAB"), nameColumn) << language << ": " << table[1];
        EXPECT_EQ(columnOf(table[2], "Bob"), nameColumn) << language << ": " << table[2];
    }
}

}  // namespace
}  // namespace qel
