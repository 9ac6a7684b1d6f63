// The effects in the running game: the sky and the billboard with its video seen from the
// debug camera, and the burst of sparks at a meteor the ship has hit.
#include "PlaySupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace qel {
namespace {

using namespace test;

const Region kSkyCorner{0, 600, 120, 710};

TEST(Effects, TheBillboardPlaysTheVideoOnTheNoiseBallUnderTheSky)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    ASSERT_TRUE(waitForFirstFrame(game, "billboard-start").has_value()) << game.output();
    lookAtTheBillboard(game);
    // The billboard turns once in 24 seconds: wait until a screen faces the camera.
    auto videoPixels = [](const Screenshot& s) {
        return s.count(kBelowTheHud, [](glm::ivec3 c) { return c.b > 90 && c.b > c.g + 30 && c.r > c.g; });
    };
    const auto first = waitForPicture(game, "billboard", [&](const Screenshot& s) { return videoPixels(s) > 1000; },
                                      Seconds(40));
    ASSERT_TRUE(first.has_value()) << "no video screen in view";
    // Around it the dark sky, with a few stars.
    EXPECT_LT(first->mean(kSkyCorner).r + first->mean(kSkyCorner).g, 60.0f);
    // The ball and the screen stand out of the sky.
    EXPECT_GT(first->count(kBelowTheHud, [](glm::ivec3 c) { return c.r + c.g + c.b > 150; }), 5000);

    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto second = waitForPicture(game, "billboard-later", [](const Screenshot&) { return true; }, Seconds(10));
    ASSERT_TRUE(second.has_value());
    EXPECT_GT(second->differingPixels(*first, kBelowTheHud, 24), 2000) << "the video plays, the billboard turns";
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0);
}

TEST(Effects, AMeteorHitBurstsIntoSparksAndCostsAHeart)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    const auto start = waitForFirstFrame(game, "burst-start");
    ASSERT_TRUE(start.has_value()) << game.output();
    const int engineGlow = fieryPixels(*start, kBelowTheHud);
    // The first hit: the meteor drifting on the axis, or the first one in the lane.
    flyTheLowerLeftLane(game);
    ASSERT_TRUE(game.waitForOutput("Spaceship collided with: ", kPlayTimeout)) << game.output();
    const auto burst = waitForPicture(game, "burst", [&](const Screenshot& s) {
        return heartsShown(s) < 5 && fieryPixels(s, kBelowTheHud) > engineGlow + 1000;
    }, Seconds(5));
    EXPECT_TRUE(burst.has_value()) << "no burst of sparks after the hit\n" << game.output();
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0);
}

}  // namespace
}  // namespace qel
