// The keys of the real game: the switches print their lines once per release and show their
// effect; the play modes stop, free and return the camera.
#include "support/PlaySupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace qel {
namespace {

using namespace test;

// A picture's tube wall away from the meteors: two pictures of a still ship agree there.
const Region kTubeWall{0, 560, 220, 700};
// After a key's line, how long the test watches for the line to come a second time: a release
// is handled within a frame, and a frame takes a few tens of milliseconds here.
constexpr std::chrono::milliseconds kSecondLineWatch(200);

class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::make_unique<GameProcess>(dir.path());
        ASSERT_FALSE(game->waitForWindow(kStartTimeout).empty()) << game->output();
    }

    // The ship never leaves its start.
    void startStill() { ASSERT_TRUE(test::startStill(*game, "keys-start").has_value()) << game->output(); }
    // A game that never started (no X server, say) has failed already in SetUp.
    void TearDown() override
    {
        if (game) {
            game->pressKey("Escape");
            EXPECT_EQ(game->waitForExit(kStartTimeout), 0);
        }
    }

    // Releases the key and waits for `line`, which the release must print once. The game's
    // other lines may come meanwhile: the pulled ship can hit a meteor at any moment.
    void releaseAndExpect(const std::string& key, const std::string& line)
    {
        const std::size_t before = occurrences(game->output(), line);
        game->pressKey(key);
        ASSERT_TRUE(waitForOccurrences(*game, line, before + 1, Seconds(10))) << game->output();
        std::this_thread::sleep_for(kSecondLineWatch);
        EXPECT_EQ(occurrences(game->output(), line), before + 1) << "printed once: " << game->output();
    }

    Screenshot shot(const std::string& name)
    {
        std::optional<Screenshot> picture = waitForPicture(*game, name, [](const Screenshot&) { return true; }, Seconds(10));
        EXPECT_TRUE(picture.has_value());
        return picture.value_or(Screenshot());
    }

    RunDirectoryCopy dir;
    std::unique_ptr<GameProcess> game;
};

TEST_F(Keys, SwitchesPrintOncePerReleaseAndShowTheirEffect)
{
    startStill();  // a still ship: still pictures
    const Screenshot filled = shot("switch-filled");

    // Holding a key does nothing until it is released.
    game->keyDown("F3");
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(occurrences(game->output(), "Wire Frame:"), 0u) << game->output();
    game->keyUp("F3");
    ASSERT_TRUE(game->waitForOutput("Wire Frame: on\n", Seconds(10)));
    // Lines instead of filled surfaces: most of the tube goes dark.
    const float filledGreen = filled.mean(kBelowTheHud).g;
    EXPECT_TRUE(waitForPicture(*game, "switch-wire-frame", [&](const Screenshot& s) {
        return s.mean(kBelowTheHud).g < 0.6f * filledGreen;
    }, Seconds(10)).has_value());
    releaseAndExpect("F3", "Wire Frame: off\n");

    releaseAndExpect("F2", "Frame Time: on\n");
    EXPECT_LT(pixelsNear(filled, kStatisticsLines, kHudTextColour, 40), 20);
    EXPECT_TRUE(waitForPicture(*game, "switch-statistics", [](const Screenshot& s) {
        return pixelsNear(s, kStatisticsLines, kHudTextColour, 40) > 300;
    }, Seconds(10)).has_value());
    releaseAndExpect("F2", "Frame Time: off\n");

    // The tube's cyan rings pass through the task line's place too: the text goes, they stay.
    const int taskLine = pixelsNear(filled, kTaskLine, kHudTextColour);
    releaseAndExpect("F4", "HUD: off\n");
    EXPECT_TRUE(waitForPicture(*game, "switch-hud-off", [taskLine](const Screenshot& s) {
        return heartsShown(s) == 0 && pixelsNear(s, kTaskLine, kHudTextColour) < taskLine / 4;
    }, Seconds(10)).has_value());
    releaseAndExpect("F4", "HUD: on\n");
    EXPECT_TRUE(waitForPicture(*game, "switch-hud-on", [](const Screenshot& s) { return heartsShown(s) > 0; },
                               Seconds(10)).has_value());

    const std::pair<const char*, const char*> others[] = {
        {"F1", "No help available, sorry!\n"}, {"F5", "Normal Mapping: off\n"},
        {"F5", "Normal Mapping: on\n"},        {"F8", "View-frustum Culling: off\n"},
        {"F8", "View-frustum Culling: on\n"},
    };
    for (const auto& [key, line] : others) {
        releaseAndExpect(key, line);
    }
}

TEST_F(Keys, PlayModesStopFreeAndReturnTheCamera)
{
    ASSERT_TRUE(waitForFirstFrame(*game, "keys-start").has_value()) << game->output();
    // Pulled forward: the tube streams past.
    const Screenshot a = shot("mode-pulled-a");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GT(shot("mode-pulled-b").differingPixels(a, kTubeWall, 24), 500);

    releaseAndExpect("i", "Play with free movement: on\n");
    // The ship stops: two pictures in a row agree.
    Screenshot previous = shot("mode-free-a");
    const auto still = waitForPicture(*game, "mode-free-b", [&previous](const Screenshot& s) {
        const bool same = s.differingPixels(previous, kTubeWall, 24) < 50;
        previous = s;
        return same;
    }, Seconds(10));
    ASSERT_TRUE(still.has_value());
    ASSERT_TRUE(hold(*game, "w", 0.3)) << "W moves the ship";
    EXPECT_GT(shot("mode-free-w").differingPixels(*still, kTubeWall, 24), 500);

    // The debug camera leaves the ship: the ship is no longer in the middle of the picture.
    const int shipArea = (kShipEngines.right - kShipEngines.left) * (kShipEngines.bottom - kShipEngines.top);
    releaseAndExpect("o", "Debug Cam: on\n");
    const auto detached = waitForPicture(*game, "mode-debug-a", [&](const Screenshot& s) {
        return s.differingPixels(*still, kShipEngines, 40) > shipArea / 2;
    }, Seconds(10));
    ASSERT_TRUE(detached.has_value());
    ASSERT_TRUE(hold(*game, "w", 0.3)) << "W flies the debug camera";
    const Screenshot flown = shot("mode-debug-w");
    EXPECT_GT(flown.differingPixels(*detached, kBelowTheHud, 24), 2000);
    turn(*game, 20.0);
    EXPECT_TRUE(waitForPicture(*game, "mode-debug-turned", [&flown](const Screenshot& s) {
        return s.differingPixels(flown, kBelowTheHud, 24) > 2000;
    }, Seconds(10)).has_value()) << "the mouse turns the debug camera";

    // P brings the camera back behind the ship, which is pulled again.
    releaseAndExpect("p", "Play against pulling force: on\n");
    EXPECT_TRUE(waitForPicture(*game, "mode-back", [&](const Screenshot& s) {
        return s.differingPixels(*still, kShipEngines, 40) < shipArea / 4;
    }, Seconds(10)).has_value());
    releaseAndExpect("p", "Play against pulling force: on\n");  // only prints
}

}  // namespace
}  // namespace qel
