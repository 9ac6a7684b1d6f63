// The game in the player's language: a German desktop gets the German pause menu, the
// Language option turns an English game German at once and keeps the choice, and the console
// says the same in every language.
#include "support/PlaySupport.h"
#include "support/TextLines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace qel {
namespace {

using namespace test;

// The big "Paused" and the pause menu's rows under it, in the 800 x 800 window, and the rows'
// panel alone, which the meteors drifting behind the see-through title do not reach.
const Region kPauseTexts{150, 330, 650, 720};
const Region kPauseRows{290, 470, 510, 715};
// The menus' focused row is drawn in gold.
const glm::ivec3 kFocusedRowColour(255, 204, 64);

// The pause menu, paused from a ship held still at the start (free movement, no key held).
std::optional<Screenshot> pauseMenu(GameProcess& game, const std::string& name)
{
    return waitForPicture(game, name, [](const Screenshot& s) {
        return pixelsNear(s, s.whole(), kFocusedRowColour, 40) > 300 && pixelsNear(s, s.whole(), kHeartColour) > 1000;
    }, Seconds(20));
}

std::optional<Screenshot> pausedAtTheStart(GameProcess& game, const std::string& name)
{
    if (!startStill(game, name + "-start")) {
        return std::nullopt;
    }
    game.pressKey("space");
    if (!game.waitForOutput("Pause: on\n", kStartTimeout)) {
        return std::nullopt;
    }
    return pauseMenu(game, name);
}

// Pixels of the rows' letters (bright over the dark panel) in one picture and not in the other:
// the same words give none, whatever drifts behind the panel.
int differingLetters(const Screenshot& a, const Screenshot& b, const Region& region)
{
    const auto letter = [](glm::ivec3 c) { return c.r + c.g + c.b > 500; };
    int differing = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            differing += letter(a.at(x, y)) != letter(b.at(x, y)) ? 1 : 0;
        }
    }
    return differing;
}

// From the pause menu to the options, whose first row, Language, has the focus.
void toOptions(GameProcess& game)
{
    game.pressKey("Down");
    game.pressKey("Down");
    game.pressKey("Return");
}

// The options screen: no hearts under it, its focused row at the top.
std::optional<Screenshot> optionsShown(GameProcess& game, const std::string& name)
{
    return waitForPicture(game, name, [](const Screenshot& s) {
        return pixelsNear(s, s.whole(), kFocusedRowColour, 40) > 300 && pixelsNear(s, s.whole(), kHeartColour) < 100;
    }, Seconds(20));
}

TEST(Language, AGermanDesktopAndTheLanguageOptionBothShowTheGermanMenuAndTheConsoleStaysEnglish)
{
    RunDirectoryCopy dir;
    const std::string config = "XDG_CONFIG_HOME=" + (dir.path() / "config").string();

    GameProcess german(dir.path(), {config, "LANGUAGE=de", "LC_ALL=de_DE.UTF-8", "LOCPATH=" QEL_TEST_LOCALES});
    ASSERT_TRUE(pausedAtTheStart(german, "language-de-pause")) << german.output();
    // Into the options and back, to stand where the English game will: on Options.
    toOptions(german);
    ASSERT_TRUE(optionsShown(german, "language-de-options")) << german.output();
    german.pressKey("Escape");
    const std::optional<Screenshot> germanPause = pauseMenu(german, "language-de-pause-options");
    ASSERT_TRUE(germanPause) << german.output();
    german.pressKey("Escape");
    ASSERT_EQ(german.waitForExit(kStartTimeout), 0) << german.output();

    // The English desktop (the tests' C.UTF-8) with another locale installed, as a desktop has
    // its own: glibc 2.39 and later read no chosen language under C.UTF-8 alone.
    GameProcess english(dir.path(), {config, "LOCPATH=" QEL_TEST_LOCALES});
    const std::optional<Screenshot> englishPause = pausedAtTheStart(english, "language-en-pause");
    ASSERT_TRUE(englishPause) << english.output();
    EXPECT_GT(germanPause->differingPixels(*englishPause, kPauseTexts, 40), 1500) << "the menu's words differ";
    // Options, first row: English, then Deutsch; back on the pause menu it speaks German.
    toOptions(english);
    english.pressKey("Right");
    english.pressKey("Right");
    english.pressKey("Escape");
    const std::optional<Screenshot> chosen = waitForPicture(english, "language-de-chosen", [&](const Screenshot& s) {
        return s.differingPixels(*englishPause, kPauseTexts, 40) > 1500 && pixelsNear(s, s.whole(), kHeartColour) > 1000;
    }, Seconds(20));
    ASSERT_TRUE(chosen) << english.output();
    EXPECT_LT(differingLetters(*chosen, *germanPause, kPauseRows), 50) << "the same German menu";
    english.pressKey("Escape");
    ASSERT_EQ(english.waitForExit(kStartTimeout), 0) << english.output();

    std::ifstream settings(dir.path() / "config/qel/settings.ini");
    std::ostringstream kept;
    kept << settings.rdbuf();
    EXPECT_NE(kept.str().find("language = de"), std::string::npos) << kept.str();
    // The console is the game's log: the German game printed nothing the English one did not.
    const std::vector<std::string> englishLines = linesOf(english.output());
    const std::set<std::string> printedInEnglish(englishLines.begin(), englishLines.end());
    for (const std::string& line : linesOf(german.output())) {
        EXPECT_TRUE(printedInEnglish.count(line)) << "only in German: " << line;
    }
}

}  // namespace
}  // namespace qel
