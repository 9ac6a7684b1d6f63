// The real game played under Xvfb: where it starts, and the three ways a game ends.
#include "support/PlaySupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

namespace qel {
namespace {

using namespace test;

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
    // The ship held at its start, before the pull could bring it to the first meteor.
    const auto shot = startStill(game, "start");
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
    // Nothing but the mode's line (FFmpeg's stream description goes to standard error).
    EXPECT_EQ(game.output(), "Play with free movement: on\n");
}

// The pulled flight along the right-hand wall sees the tube's far end ahead, in the left half of
// the picture, as a dark disc of sky that grows as the ship nears it (at the start, outside the
// tube, the sky shows on the right only) ...
const Region kFarEndAhead{0, 90, 400, 710};
// ... with this many dark pixels when the ship is about 12 units (2.4 s of the pull) short of
// the goal, past the last meteor beside the wall; the sparks and meteors in view make that a
// few units more or less.
constexpr int kFarEndNear = 180000;
// The process is stopped there for as long as the pull takes for 20 units: flown in one jump,
// the stopped time would carry the ship past the goal however far short of it the stop came.
constexpr double kStall = 4.0;
// Flown on at the pull's speed, the rest of the way takes two seconds or more; had the stopped
// time been flown in one jump, the goal would come at once or within a few frames.
constexpr double kAfterTheStallAtLeast = 1.0;

int darkPixelsAhead(const Screenshot& shot)
{
    return shot.count(kFarEndAhead, [](glm::ivec3 c) { return c.r + c.g + c.b < 60; });
}

TEST(Gameplay, SteeredToTheGoalThroughAStallTheWinScreenStaysThreeSeconds)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    ASSERT_TRUE(waitForFirstFrame(game, "win-start").has_value()) << game.output();
    // Along the right-hand wall the pull carries the ship past the meteors.
    game.keyDown("d");
    // Near the far end the game is stopped, as a stalled machine would stop it.
    ASSERT_TRUE(waitForPicture(game, "win-before-stall", [](const Screenshot& s) {
        return darkPixelsAhead(s) > kFarEndNear;
    }, kPlayTimeout).has_value()) << game.output();
    // From here the ship flies straight on beside the wall: a move that pressed into the wall
    // would be cut short by it.
    game.keyUp("d");
    game.suspend();
    std::this_thread::sleep_for(Seconds(kStall));
    game.resume();
    const auto resumed = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.waitForOutput("Spaceship entered Goal\n", kPlayTimeout)) << game.output();
    EXPECT_GE(Seconds(std::chrono::steady_clock::now() - resumed).count(), kAfterTheStallAtLeast)
        << "the time the game stood still was flown in one jump";
    const EndScreenWatch win = watchEndScreen(game, "win", showsWinScreen, kEndScreenTimeout);
    EXPECT_GE(win.sightings, 2);
    EXPECT_FALSE(win.interrupted) << "the win screen stays until the game ends";
    EXPECT_GE(win.seenSeconds, kEndScreenSeenAtLeast);
    EXPECT_EQ(win.exitCode, 0) << game.output();
    // The goal's line, then the run's time, last.
    EXPECT_TRUE(std::regex_search(game.output(), std::regex("Spaceship entered Goal\nRun time: [0-9]+\\.[0-9]{2} s\n$")))
        << game.output();
}

TEST(Gameplay, FiveMeteorHitsShowTheGameOverScreen)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    ASSERT_TRUE(startStill(game, "lose-start").has_value()) << game.output();
    // Five lines, one for each life, or the run's time after the last of them. (A look for the
    // hearts once ended the route with a heart left, on one picture that showed none.)
    ramTheLowerLeftLane(game, [&] {
        return collisionLines(game.output()).size() >= 5 || game.output().find("Run time: ") != std::string::npos;
    }, kPlayTimeout);
    const EndScreenWatch gameOver = watchEndScreen(game, "game-over", showsGameOverScreen, kEndScreenTimeout);
    EXPECT_GE(gameOver.sightings, 2) << game.output();
    EXPECT_FALSE(gameOver.interrupted) << "the game-over screen stays until the game ends";
    EXPECT_GE(gameOver.seenSeconds, kEndScreenSeenAtLeast);
    EXPECT_EQ(gameOver.exitCode, 0) << game.output();
    // One line for every life lost: five, however many meteors the ship touched in its last
    // moves (wedged between two, it may touch them by turns).
    const std::vector<std::string> names = collisionLines(game.output());
    EXPECT_EQ(names.size(), 5u) << game.output();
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
    game.pressKey("Escape");
    // Watched until the game ends: no picture on the way shows an end screen.
    const EndScreenWatch end = watchEndScreen(game, "escape-end", [](const Screenshot& s) {
        return showsWinScreen(s) || showsGameOverScreen(s);
    }, kStartTimeout);
    EXPECT_EQ(end.sightings, 0);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(game.output().find("Spaceship entered Goal"), std::string::npos);
}

}  // namespace
}  // namespace qel
