// The pause menu and the options of the real game: keys rebound on the Controls screen and kept
// in the player's settings file, the volume and the HUD size applied at once, the best times
// listed, and rows picked with the mouse. Every screen's picture goes to the gallery.
#include "support/AudioRecording.h"
#include "support/PlaySupport.h"
#include "records/TimeEntry.h"
#include "records/TimesText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace qel {
namespace {

using namespace test;

// A picture's tube wall away from the meteors: two pictures of a still ship agree there.
const Region kTubeWall{0, 560, 220, 700};
// The menus' colours: the focused row's, and that of the player's own best times.
const glm::ivec3 kFocusedRowColour(255, 204, 64);
const glm::ivec3 kNoteColour(217, 217, 217);
// Where the pause menu's rows stand in the 800 x 800 window, under "Paused" (top to bottom:
// Resume, New run, Options, Best times, Quit), and the rows of a screen below it.
constexpr int kPauseRowsLeft = 300;
constexpr int kPauseRowsRight = 500;
const int kPauseRowMiddles[] = {497, 545, 593, 641, 689};
const Region kScreenRows{60, 80, 740, 800};

// The rows of the options screen, top to bottom.
enum OptionsRow { kLanguage, kFullScreen, kVsync, kHudSize, kVolume, kMouseSensitivity, kInvertMouse, kPadSticks,
                  kInvertTurningStick, kDeadZone, kPlayerName, kGhost, kControls, kBack };

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Menus : public ::testing::Test {
protected:
    // The player's folders in the run directory: settings under config/, records under data/.
    std::vector<std::string> environment(std::vector<std::string> more = {}) const
    {
        more.push_back("XDG_CONFIG_HOME=" + (dir.path() / "config").string());
        more.push_back("XDG_DATA_HOME=" + (dir.path() / "data").string());
        return more;
    }
    std::filesystem::path settingsFile() const { return dir.path() / "config/qel/settings.ini"; }

    static void press(GameProcess& game, const std::string& key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            game.pressKey(key);
        }
    }
    // From play: Space pauses, and the arrows and Enter open the options.
    static void openOptions(GameProcess& game)
    {
        game.pressKey("space");
        ASSERT_TRUE(game.waitForOutput("Pause: on\n", kStartTimeout)) << game.output();
        press(game, "Down", 2);
        game.pressKey("Return");
    }
    // A picture whose focused row is drawn (the menu is up and has taken the keys so far).
    static std::optional<Screenshot> menuShown(GameProcess& game, const std::string& name)
    {
        return waitForPicture(game, name, [](const Screenshot& s) {
            return pixelsNear(s, s.whole(), kFocusedRowColour, 40) > 300;
        }, Seconds(20));
    }
    // A picture of the pause menu itself: the only menu screen over the HUD (its hearts).
    static std::optional<Screenshot> pauseMenuShown(GameProcess& game, const std::string& name)
    {
        return waitForPicture(game, name, [](const Screenshot& s) {
            return pixelsNear(s, s.whole(), kFocusedRowColour, 40) > 300 && pixelsNear(s, s.whole(), kHeartColour) > 1000;
        }, Seconds(20));
    }
    // Two pictures in a row that agree along the tube wall: the ship stands.
    static std::optional<Screenshot> standing(GameProcess& game, const std::string& name)
    {
        std::optional<Screenshot> previous = game.capture();
        return waitForPicture(game, name, [&previous](const Screenshot& s) {
            const bool same = previous && s.differingPixels(*previous, kTubeWall, 24) < 50;
            previous = s;
            return same;
        }, Seconds(20));
    }

    RunDirectoryCopy dir;
};

TEST_F(Menus, PushForwardReboundToUpMovesTheShipWithUpAndIsKeptBesideThePlayersComment)
{
    dir.writeFile("config/qel/settings.ini", "; my own notes: keep them\n[window]\nwidth = 800\n");
    {
        GameProcess game(dir.path(), environment());
        ASSERT_TRUE(startStill(game, "menu-start").has_value()) << game.output();
        openOptions(game);
        press(game, "Down", kControls);
        game.pressKey("Return");
        ASSERT_TRUE(menuShown(game, "menu-controls").has_value());
        // Push forward, the first row: its first slot (W) waits for a key, and Up takes it.
        game.pressKey("Return");
        ASSERT_TRUE(waitForPicture(game, "menu-capture", [](const Screenshot& s) {
            return pixelsNear(s, s.whole(), kFocusedRowColour, 40) < 50 && pixelsNear(s, kScreenRows, kNoteColour, 40) > 200;
        }, Seconds(20)).has_value());
        game.pressKey("Up");
        ASSERT_TRUE(menuShown(game, "menu-controls-bound").has_value());
        // Back to the pause menu (the options are kept as it is left), and on with Space.
        press(game, "Escape", 2);
        ASSERT_TRUE(pauseMenuShown(game, "menu-pause").has_value());
        game.pressKey("space");
        ASSERT_TRUE(game.waitForOutput("Pause: off\n", kStartTimeout)) << game.output();

        // Held for a second each from a standing ship: W leaves the tube wall as it was, but for
        // the meteors drifting across it, and Up flies the ship on. (Compared with each other, the
        // two keep apart however slowly a loaded machine draws.)
        const auto changeWhileHeld = [&game](const std::string& key, const std::string& name) {
            const std::optional<Screenshot> before = standing(game, name);
            if (!before) {
                return -1;
            }
            game.keyDown(key);
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const std::optional<Screenshot> held = game.capture();
            game.keyUp(key);
            return held ? held->differingPixels(*before, kTubeWall, 24) : -1;
        };
        const int byW = changeWhileHeld("w", "menu-rebound-w");
        const int byUp = changeWhileHeld("Up", "menu-rebound-up");
        EXPECT_GT(byUp, 500) << "Up moves the ship";
        EXPECT_LT(byW * 4, byUp) << "W no longer moves the ship: " << byW << " pixels changed, " << byUp << " by Up";
        game.pressKey("Escape");
        EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
    }
    const std::string kept = fileText(settingsFile());
    EXPECT_NE(kept.find("; my own notes: keep them\n[window]\nwidth = 800\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[keys]\nforward = Up\n"), std::string::npos) << kept;

    // A new game plays by the kept binding.
    GameProcess again(dir.path(), environment());
    ASSERT_TRUE(startStill(again, "menu-again-start").has_value()) << again.output();
    const std::optional<Screenshot> still = standing(again, "menu-again-still");
    ASSERT_TRUE(still.has_value());
    EXPECT_TRUE(hold(again, "Up", 0.3)) << "Up moves the ship in the next game";
    again.pressKey("Escape");
    EXPECT_EQ(again.waitForExit(kStartTimeout), 0) << again.output();
}

TEST_F(Menus, HudSizeBestTimesAndTheMouseChooseRows)
{
    // Two wins planted, one of them the player's own.
    std::vector<TimeEntry> wins(2);
    wins[0] = {21'310, 1'765'000'000, 5, "Ada"};
    wins[1] = {24'050, 1'765'100'000, 3, "Grace"};
    dir.writeFile("data/qel/times.txt", formatTimesText(wins));
    dir.writeFile("config/qel/settings.ini", "[player]\nname = Ada\n");
    GameProcess game(dir.path(), environment());
    const std::optional<Screenshot> start = startStill(game, "menu-hud-start");
    ASSERT_TRUE(start.has_value()) << game.output();
    const Region heartArea{0, 0, 800, 200};
    const int heartsAt100 = pixelsNear(*start, heartArea, kHeartColour);

    // The mouse picks "Best times"; the table lists both wins, the player's own marked.
    game.pressKey("space");
    ASSERT_TRUE(game.waitForOutput("Pause: on\n", kStartTimeout)) << game.output();
    ASSERT_TRUE(pauseMenuShown(game, "menu-pause-times").has_value());
    game.clickAt((kPauseRowsLeft + kPauseRowsRight) / 2, kPauseRowMiddles[3]);
    const std::optional<Screenshot> times = waitForPicture(game, "menu-best-times", [](const Screenshot& s) {
        return pixelsNear(s, Region{0, 90, 800, 400}, kFocusedRowColour, 40) > 300;
    }, Seconds(20));
    ASSERT_TRUE(times.has_value()) << "no own line marked in the best times";

    // Backspace goes back a screen, to the row the mouse chose; Options is the row above it.
    // HUD size 150 %: two steps right from 100 %.
    game.pressKey("BackSpace");
    ASSERT_TRUE(pauseMenuShown(game, "menu-pause-back").has_value());
    game.pressKey("Up");
    game.pressKey("Return");
    press(game, "Down", kHudSize);
    press(game, "Right", 2);
    ASSERT_TRUE(menuShown(game, "menu-options").has_value());
    game.pressKey("Escape");
    const std::optional<Screenshot> pauseMenu = pauseMenuShown(game, "menu-pause-150");
    ASSERT_TRUE(pauseMenu.has_value());
    const int heartsAt150 = pixelsNear(*pauseMenu, heartArea, kHeartColour);
    // As large as the window's width lets the top row grow: more than 1.4 times the area.
    EXPECT_GT(heartsAt150, 1.4 * heartsAt100) << heartsAt100 << " heart pixels at 100 %";
    game.pressKey("space");
    ASSERT_TRUE(game.waitForOutput("Pause: off\n", kStartTimeout)) << game.output();
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
    EXPECT_NE(fileText(settingsFile()).find("hudSize = 150"), std::string::npos) << fileText(settingsFile());
}

TEST_F(Menus, TheVolumeSetToNothingSilencesTheGameAtOnce)
{
    const std::filesystem::path wav = dir.path() / "heard.wav";
    dir.writeFile("alsoft.conf", waveWriterConfig(wav));
    GameProcess game(dir.path(), environment({"ALSOFT_CONF=" + (dir.path() / "alsoft.conf").string()}));
    ASSERT_TRUE(startStill(game, "menu-volume-start").has_value()) << game.output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    openOptions(game);
    press(game, "Down", kVolume);
    press(game, "Left", 17);  // 80 % down to nothing, and once more held there
    ASSERT_TRUE(menuShown(game, "menu-volume").has_value());
    game.pressKey("space");
    ASSERT_TRUE(game.waitForOutput("Pause: off\n", kStartTimeout)) << game.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    game.pressKey("Escape");
    ASSERT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
    const std::optional<AudioRecording> heard = AudioRecording::load(wav);
    ASSERT_TRUE(heard.has_value());
    // The hum of the standing ship before the pause; nothing at all in play after it.
    constexpr double kHumFrequency = 55.0;
    EXPECT_GT(heard->toneLevel(kHumFrequency, 0.3, 0.5), 0.004);
    const double end = heard->seconds();
    EXPECT_LT(heard->level(0, end - 0.8, 0.6) + heard->level(1, end - 0.8, 0.6), 0.0005);
    EXPECT_NE(fileText(settingsFile()).find("volume = 0\n"), std::string::npos) << fileText(settingsFile());
}

}  // namespace
}  // namespace qel
