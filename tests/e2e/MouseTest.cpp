// The mouse in the real game: every motion reaches the view however the hand delivers it, and
// the sensitivity and invert settings scale and turn it.
#include "support/PlaySupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel {
namespace {

using namespace test;

// A picture's tube wall away from the meteors, seen from the ship's start: two pictures of a
// view that has not turned agree there.
const Region kTubeWall{0, 560, 220, 700};
constexpr int kStillPixels = 50;
// How far apart two pictures may lie for the view to count as not turning (the shift search
// goes in steps of 2 pixels); the drifting meteors move a little between them.
constexpr int kSteady = 2;
constexpr int kShiftLimit = 160;
const Seconds kViewSettles(15);

// The picture's shift from `before`, sideways and up or down.
glm::ivec2 shiftFrom(const Screenshot& before, const Screenshot& after)
{
    return {horizontalShift(before, after, kBelowTheHud, kShiftLimit),
            verticalShift(before, after, kBelowTheHud, kShiftLimit)};
}

// The next picture that lies where the one before it lay (the view has stopped turning) and
// passes `test`.
std::optional<Screenshot> waitForSteadyView(GameProcess& game, const std::string& name,
                                            const std::function<bool(const Screenshot&)>& test = {})
{
    std::optional<Screenshot> previous;
    return waitForPicture(game, name, [&](const Screenshot& s) {
        const bool steady = previous && glm::all(glm::lessThanEqual(glm::abs(shiftFrom(*previous, s)), glm::ivec2(kSteady)));
        previous = s;
        return steady && (!test || test(s));
    }, kViewSettles);
}

TEST(Mouse, ManySmallStepsTurnTheViewExactlyAsFarAsOneLargeMove)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    ASSERT_TRUE(startStill(game, "mouse-start").has_value()) << game.output();
    const std::optional<Screenshot> start = waitForSteadyView(game, "mouse-before");
    ASSERT_TRUE(start.has_value());
    // Ten degrees to the right in one move: the tube ahead slides to the left of the picture.
    game.moveMouse(200, 0);
    ASSERT_TRUE(waitForSteadyView(game, "mouse-turned", [&](const Screenshot& s) {
        return horizontalShift(*start, s, kBelowTheHud, kShiftLimit) < -20;
    }).has_value()) << "the view did not turn right";
    // Back in forty small steps, as a slow hand moves: the view returns exactly to its start.
    for (int step = 0; step < 40; ++step) {
        game.moveMouse(-5, 0);
    }
    EXPECT_TRUE(waitForPicture(game, "mouse-back", [&](const Screenshot& s) {
        return s.differingPixels(*start, kTubeWall, 24) < kStillPixels && shiftFrom(*start, s) == glm::ivec2(0);
    }, kViewSettles).has_value()) << "a motion was lost on the way back";
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0);
}

// How far the picture's content moves for a mouse motion to the right, then for one downwards
// (pixels, negative: left and up), in a game with `settings` as its settings file.
glm::ivec2 viewShifts(const std::string& settings, int motion)
{
    RunDirectoryCopy dir;
    dir.writeFile("assets/settings.ini", settings);
    GameProcess game(dir.path());
    EXPECT_TRUE(startStill(game, "mouse-settings-start").has_value()) << game.output();
    const std::optional<Screenshot> start = waitForSteadyView(game, "mouse-settings-before");
    game.moveMouse(motion, 0);
    const std::optional<Screenshot> turned = waitForSteadyView(game, "mouse-settings-turned", [&](const Screenshot& s) {
        return start && shiftFrom(*start, s).x != 0;
    });
    game.moveMouse(0, motion);
    const std::optional<Screenshot> pitched = waitForSteadyView(game, "mouse-settings-pitched", [&](const Screenshot& s) {
        return turned && shiftFrom(*turned, s).y != 0;
    });
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0);
    if (!start || !turned || !pitched) {
        ADD_FAILURE() << "the view did not settle after a turn";
        return glm::ivec2(0);
    }
    return {shiftFrom(*start, *turned).x, shiftFrom(*turned, *pitched).y};
}

TEST(Mouse, SensitivityScalesTheTurnAndInvertRaisesTheNoseForADownwardMotion)
{
    const int motion = 40;  // two degrees at sensitivity 1
    const glm::ivec2 plain = viewShifts("", motion);
    const glm::ivec2 faster = viewShifts("[input]\nmouseSensitivity = 2\ninvertMouseY = true\n", motion);
    // Right turns right (the tube slides left); down lowers the nose (the picture moves up).
    EXPECT_LT(plain.x, -5);
    EXPECT_LT(plain.y, -5);
    // Twice the sensitivity turns about twice as far; inverted, the picture moves down instead.
    EXPECT_NEAR(static_cast<double>(faster.x) / plain.x, 2.0, 0.5) << faster.x << " against " << plain.x;
    EXPECT_NEAR(static_cast<double>(faster.y) / plain.y, -2.0, 0.5) << faster.y << " against " << plain.y;
}

}  // namespace
}  // namespace qel
