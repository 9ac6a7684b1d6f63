// The frame loop's clock: physics steps at most once a frame, statistics once a second.
#include "app/FrameTiming.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(FrameTiming, FirstFrameHasNoDeltaAndNoPhysicsStep)
{
    FrameTiming timing(5.0f);
    EXPECT_EQ(timing.deltaTime, 0.0f);
    EXPECT_FALSE(timing.takePhysicsStep());
}

TEST(FrameTiming, PhysicsStepsOnceAndDropsTheRemainder)
{
    FrameTiming timing(0.0f);
    timing.endFrame(0.010f);
    EXPECT_FALSE(timing.takePhysicsStep());
    timing.endFrame(0.050f);  // 50 ms gathered: enough for three steps, but only one runs
    EXPECT_TRUE(timing.takePhysicsStep());
    EXPECT_EQ(timing.physicsAccumulator, 0.0f);
    EXPECT_FALSE(timing.takePhysicsStep());
}

TEST(FrameTiming, FastFramesGatherTowardsOneStep)
{
    FrameTiming timing(0.0f);
    int steps = 0;
    // 1 ms frames for one second: each step needs 17 frames, so fewer than 60 steps happen.
    for (int frame = 1; frame <= 1000; ++frame) {
        if (timing.takePhysicsStep()) {
            ++steps;
        }
        timing.endFrame(static_cast<float>(frame) * 0.001f);
    }
    EXPECT_GT(steps, 50);
    EXPECT_LT(steps, 60);
}

TEST(FrameTiming, StatisticsCountTheFramesOfTheLastIntervalOfAtLeastOneSecond)
{
    FrameTiming timing(0.0f);
    // 0.3 s frames: the interval closes after four frames (1.2 s), not scaled to one second.
    for (int frame = 1; frame <= 4; ++frame) {
        timing.updateStatistics();
        EXPECT_EQ(timing.shownFps, 0);
        timing.endFrame(static_cast<float>(frame) * 0.3f);
    }
    timing.updateStatistics();
    EXPECT_EQ(timing.shownFps, 4);
    EXPECT_EQ(timing.shownFrameTime, 300);  // 1200 ms / 4 frames, truncated
    EXPECT_EQ(timing.framesCounted, 0);
    EXPECT_EQ(timing.statisticsTimer, 0.0f);
}

}  // namespace
}  // namespace qel
