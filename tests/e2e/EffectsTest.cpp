// The effects in the running game: the sky and the billboard with its video seen from the
// debug camera, and the burst of sparks at a meteor the ship has hit.
#include "support/PlaySupport.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

const Region kSkyCorner{0, 600, 120, 710};

// Beside the billboard the dark sky, with a few stars; a view of the tube has none there.
bool showsDarkSkyInTheCorner(const Screenshot& s)
{
    return s.mean(kSkyCorner).r + s.mean(kSkyCorner).g < 60.0f;
}

TEST(Effects, TheBillboardPlaysTheVideoOnTheNoiseBallUnderTheSky)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    ASSERT_TRUE(waitForFirstFrame(game, "billboard-start").has_value()) << game.output();
    lookAtTheBillboard(game);
    ASSERT_TRUE(waitForPicture(game, "billboard-sky", showsDarkSkyInTheCorner, Seconds(10)).has_value())
        << "the debug camera did not come to face the billboard";
    // The billboard turns once in 24 seconds: wait until a screen faces the camera.
    auto videoPixels = [](const Screenshot& s) {
        return s.count(kBelowTheHud, [](glm::ivec3 c) { return c.b > 90 && c.b > c.g + 30 && c.r > c.g; });
    };
    const auto first = waitForPicture(game, "billboard", [&](const Screenshot& s) {
        return videoPixels(s) > 1000 && showsDarkSkyInTheCorner(s);
    }, Seconds(40));
    ASSERT_TRUE(first.has_value()) << "no screen of the billboard came into view";
    // The ball and the screen stand out of the sky.
    EXPECT_GT(first->count(kBelowTheHud, [](glm::ivec3 c) { return c.r + c.g + c.b > 150; }), 5000);
    EXPECT_TRUE(waitForPicture(game, "billboard-later", [&](const Screenshot& s) {
        return s.differingPixels(*first, kBelowTheHud, 24) > 2000;
    }, Seconds(10)).has_value()) << "the video plays, the billboard turns";
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0);
}

TEST(Effects, AMeteorHitBurstsIntoSparksAndCostsAHeart)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    const auto start = startStill(game, "burst-start");
    ASSERT_TRUE(start.has_value()) << game.output();
    const int engineGlow = fieryPixels(*start, kBelowTheHud);
    // The first hit: the meteor drifting on the axis, or the first one in the lane. The ship
    // stops there, with the burst in front of it.
    ramTheLowerLeftLane(game, [&game] { return collisionLineCount(game.output()) >= 1; }, kPlayTimeout);
    ASSERT_GE(collisionLineCount(game.output()), 1u) << game.output();
    const auto burst = waitForPicture(game, "burst", [&](const Screenshot& s) {
        return heartsShown(s) < 5 && fieryPixels(s, kBelowTheHud) > engineGlow + 1000;
    }, Seconds(5));
    EXPECT_TRUE(burst.has_value()) << "no burst of sparks after the hit\n" << game.output();
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0);
}

}  // namespace
}  // namespace qel
