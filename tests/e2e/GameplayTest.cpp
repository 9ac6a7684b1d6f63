// The real game played under Xvfb: where it starts, and the three ways a game ends.
#include "PlaySupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

namespace qel {
namespace {

using namespace test;
using Clock = std::chrono::steady_clock;

// The meteors named in the "Spaceship collided with: " lines.
std::vector<std::string> collisionLines(const std::string& output)
{
    static const std::regex line("Spaceship collided with: (\\S*)\n\n");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it) {
        names.push_back((*it)[1]);
    }
    return names;
}

TEST(Gameplay, StartsBehindTheShipLookingIntoTheTubeWithTheMeteorsInView)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    const auto shot = waitForFirstFrame(game, "start");
    ASSERT_TRUE(shot.has_value()) << game.output();
    EXPECT_EQ(heartsShown(*shot), 5);
    EXPECT_GT(pixelsNear(*shot, kTaskLine, kHudTextColour), 2000);
    EXPECT_GT(pixelsNear(*shot, kBelowTheHud, kOutlineColour), 500) << "meteor outlines in view";
    // The ship in the middle, its engine pods outlined.
    EXPECT_GT(pixelsNear(*shot, kShipEngines, kOutlineColour), 300);
    // The tube wall (grey with cyan rings) fills the corners.
    for (const Region corner : {Region{0, 100, 60, 160}, Region{740, 640, 800, 700}}) {
        const glm::vec3 m = shot->mean(corner);
        EXPECT_GT(m.g, 40.0f);
        EXPECT_GE(m.b, m.r);
    }
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0);
    // Nothing but FFmpeg's stream description (on standard error), and maybe the first hit.
    std::string output = game.output();
    for (const std::string& name : collisionLines(output)) {
        output.erase(output.find("Spaceship collided with: " + name + "\n\n"), 27 + name.size());
    }
    EXPECT_EQ(output, "");
}

TEST(Gameplay, LeftAloneTheGameEndsByItself)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    ASSERT_FALSE(game.waitForWindow(kStartTimeout).empty()) << game.output();
    // The ship either reaches the goal or loses its lives on the way; it never gets stuck.
    EXPECT_EQ(game.waitForExit(kPlayTimeout), 0) << game.output();
    const std::string output = game.output();
    EXPECT_TRUE(output.find("Spaceship entered Goal\n") != std::string::npos || collisionLines(output).size() >= 1)
        << output;
}

TEST(Gameplay, SteeredToTheGoalTheWinScreenStaysThreeSeconds)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    ASSERT_FALSE(game.waitForWindow(kStartTimeout).empty()) << game.output();
    // Along the right-hand wall the pull carries the ship past every meteor.
    game.keyDown("d");
    ASSERT_TRUE(game.waitForOutput("Spaceship entered Goal\n", kPlayTimeout)) << game.output();
    const auto goal = Clock::now();
    EXPECT_TRUE(waitForPicture(game, "win", showsWinScreen, Seconds(2)).has_value());
    // Still there two seconds later, towards the end of its three seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_TRUE(waitForPicture(game, "win-late", showsWinScreen, Seconds(0.3)).has_value());
    EXPECT_EQ(game.waitForExit(kEndScreenTimeout), 0) << game.output();
    game.keyUp("d");
    const double shown = Seconds(Clock::now() - goal).count();
    EXPECT_GT(shown, 2.5);
    EXPECT_EQ(game.output(), "Spaceship entered Goal\n");
}

TEST(Gameplay, FiveMeteorHitsShowTheGameOverScreen)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    ASSERT_TRUE(startStill(game, "lose-start").has_value()) << game.output();
    // Five lines, or fewer when two hits fell into one frame: a look at the window every second
    // finds the end screen then.
    auto lastLook = std::chrono::steady_clock::now();
    ramTheLowerLeftLane(game, [&] {
        if (collisionLines(game.output()).size() >= 5) {
            return true;
        }
        if (std::chrono::steady_clock::now() - lastLook < std::chrono::seconds(1)) {
            return false;
        }
        lastLook = std::chrono::steady_clock::now();
        return waitForPicture(game, "game-over", showsGameOverScreen, Seconds(0.01)).has_value();
    }, kPlayTimeout);
    ASSERT_TRUE(waitForPicture(game, "game-over", showsGameOverScreen, Seconds(10)).has_value()) << game.output();
    EXPECT_EQ(game.waitForExit(kEndScreenTimeout), 0) << game.output();
    // One line for every frame in which the hit count grew: five when the meteors are hit one
    // at a time, fewer when the ship touches two in one move.
    const std::vector<std::string> names = collisionLines(game.output());
    EXPECT_GE(names.size(), 1u) << game.output();
    EXPECT_LE(names.size(), 5u) << game.output();
    for (const std::string& name : names) {
        EXPECT_EQ(name.rfind("Meteor", 0), 0u) << game.output();
    }
    EXPECT_EQ(game.output().find("Spaceship entered Goal"), std::string::npos) << game.output();
}

TEST(Gameplay, EscapeEndsAtOnceWithoutAnEndScreen)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    ASSERT_TRUE(waitForFirstFrame(game, "escape").has_value()) << game.output();
    const auto pressed = Clock::now();
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0);
    // An end screen would hold the window for three seconds.
    EXPECT_LT(Seconds(Clock::now() - pressed).count(), 2.5);
    EXPECT_EQ(game.output().find("Spaceship entered Goal"), std::string::npos);
}

}  // namespace
}  // namespace qel
