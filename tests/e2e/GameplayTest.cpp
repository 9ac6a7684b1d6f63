// The real game played under Xvfb: where it starts, and the three ways a game ends.
#include "support/GameProcess.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace qel {
namespace {

using test::GameProcess;
using test::RunDirectoryCopy;
using test::Screenshot;
using test::Seconds;
using Clock = std::chrono::steady_clock;

const Seconds kStartTimeout(60);
// Flying the whole tube takes about 21 seconds; a loaded machine may take longer.
const Seconds kPlayTimeout(120);
const Seconds kEndScreenTimeout(20);

// The meteors' outline colour, which nothing else in the level has.
const glm::ivec3 kOutline(178, 127, 178);

int outlinePixels(const Screenshot& shot)
{
    return shot.count(shot.whole(), [](glm::ivec3 c) { return test::near(c, kOutline, 30); });
}

// The win screen is blue with an orange cat, the game-over screen dark red.
bool showsWinScreen(const Screenshot& shot)
{
    const glm::vec3 m = shot.mean(shot.whole());
    return m.b > m.r && m.b > 40.0f;
}

bool showsGameOverScreen(const Screenshot& shot)
{
    const glm::vec3 m = shot.mean(shot.whole());
    return m.r > 2.0f * m.b && m.r > 25.0f;
}

// Takes screenshots until one passes the test or the time is up.
std::optional<Screenshot> waitForPicture(GameProcess& game, const std::filesystem::path& file,
                                         const std::function<bool(const Screenshot&)>& test, Seconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (!game.screenshot(file)) {
            break;
        }
        std::optional<Screenshot> shot = Screenshot::load(file);
        if (shot && test(*shot)) {
            return shot;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

class Gameplay : public ::testing::Test {
protected:
    std::filesystem::path shotPath(const char* name) const { return dir.path() / name; }

    RunDirectoryCopy dir;
};

TEST_F(Gameplay, StartsBehindTheShipLookingIntoTheTubeWithTheMeteorsInView)
{
    GameProcess game(dir.path());
    ASSERT_FALSE(game.waitForWindow(kStartTimeout).empty()) << game.output();
    const auto shot = waitForPicture(game, shotPath("start.png"),
                                     [](const Screenshot& s) { return outlinePixels(s) > 500; }, Seconds(20));
    ASSERT_TRUE(shot.has_value()) << "no meteor outlines in view";
    // The ship sits in the middle of the picture, in front of the dark far end of the tube:
    // its hull and engines are lit, unlike what is behind them.
    const test::Region centre{340, 340, 460, 460};
    EXPECT_GT(shot->count(centre, [](glm::ivec3 c) { return c.r + c.g + c.b > 300; }), 200);
    // The tube wall fills the corners.
    for (const test::Region corner : {test::Region{0, 0, 60, 60}, test::Region{740, 740, 800, 800}}) {
        EXPECT_GT(shot->mean(corner).g, 30.0f);
    }
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0);
}

TEST_F(Gameplay, LeftAloneTheShipReachesTheGoalAndTheWinScreenStaysThreeSeconds)
{
    GameProcess game(dir.path());
    ASSERT_FALSE(game.waitForWindow(kStartTimeout).empty()) << game.output();
    ASSERT_TRUE(game.waitForOutput("Spaceship entered Goal\n", kPlayTimeout)) << game.output();
    const auto goal = Clock::now();
    EXPECT_TRUE(waitForPicture(game, shotPath("win.png"), showsWinScreen, Seconds(2)).has_value());
    EXPECT_EQ(game.waitForExit(kEndScreenTimeout), 0) << game.output();
    const Seconds shown = Clock::now() - goal;
    EXPECT_GT(shown.count(), 2.5);
    EXPECT_EQ(game.output().find("Spaceship entered Goal\n"), game.output().rfind("Spaceship entered Goal\n"));
}

// Steers the ship into the lane of the four meteors at (-0.8, -0.3): stops it before the
// tube, lowers its nose to fly down by 0.3, levels it, moves left by 0.8 and lets the pull
// carry it through the tube. The holds are control inputs (the ship moves 5 units a second).
void flyTheLowerLeftLane(GameProcess& game)
{
    auto hold = [&game](const char* key, double seconds) {
        game.keyDown(key);
        std::this_thread::sleep_for(Seconds(seconds));
        game.keyUp(key);
    };
    game.pressKey("i");  // free movement: the ship stops
    std::this_thread::sleep_for(Seconds(2.0));  // the drifting meteor on the axis moves away
    game.moveMouse(0, 300);  // nose down by 15 degrees
    hold("w", 0.23);
    game.moveMouse(0, -300);
    hold("a", 0.16);
    game.pressKey("p");  // pulled forward again
}

TEST_F(Gameplay, FiveMeteorHitsShowTheGameOverScreen)
{
    // The route is flown by timed key holds; on a badly loaded machine it may miss meteors,
    // so it gets a second try.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RunDirectoryCopy run;
        GameProcess game(run.path());
        ASSERT_FALSE(game.waitForWindow(kStartTimeout).empty()) << game.output();
        flyTheLowerLeftLane(game);
        const auto over = waitForPicture(game, run.path() / "over.png", [&game](const Screenshot& s) {
            return showsGameOverScreen(s) || game.output().find("Spaceship entered Goal") != std::string::npos;
        }, kPlayTimeout);
        ASSERT_TRUE(over.has_value()) << game.output();
        const std::string output = game.output();
        if (output.find("Spaceship entered Goal") != std::string::npos) {
            game.waitForExit(kEndScreenTimeout);
            continue;
        }
        EXPECT_TRUE(showsGameOverScreen(*over));
        EXPECT_NE(output.find("Spaceship collided with: "), std::string::npos) << output;
        EXPECT_EQ(game.waitForExit(kEndScreenTimeout), 0) << game.output();
        return;
    }
    FAIL() << "the ship reached the goal twice instead of losing its lives";
}

TEST_F(Gameplay, EscapeEndsAtOnceWithoutAnEndScreen)
{
    GameProcess game(dir.path());
    ASSERT_FALSE(game.waitForWindow(kStartTimeout).empty()) << game.output();
    const auto pressed = Clock::now();
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0);
    // An end screen would hold the window for three seconds.
    EXPECT_LT(Seconds(Clock::now() - pressed).count(), 2.5);
    EXPECT_EQ(game.output().find("Spaceship"), std::string::npos) << game.output();
}

}  // namespace
}  // namespace qel
