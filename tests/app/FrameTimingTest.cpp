// The frame loop's clock: fixed physics steps that keep real time at any frame rate, a clamp on
// long frames, pauses that leave no trace, statistics once a second.
#include "app/FrameTiming.h"

#include <gtest/gtest.h>

#include <random>

namespace qel {
namespace {

// Plays frames of `period` seconds, each off by up to `jitter` either way, for `seconds` of
// frame time; returns the physics steps run per second of that time.
double stepsPerSecond(double period, double jitter, double seconds)
{
    FrameTiming timing(100.0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offset(-jitter, jitter);
    double now = 100.0;
    int steps = 0;
    while (now < 100.0 + seconds) {
        steps += timing.takePhysicsSteps();
        now += period + offset(random);
        timing.endFrame(now);
    }
    return steps / (now - 100.0);
}

TEST(FrameTiming, TheWorldKeepsRealTimeDownToFifteenFramesASecondAndSlowsBelow)
{
    struct Case {
        const char* display;
        double period;
        double jitter;
        double expected;
    };
    const Case cases[] = {
        {"60 Hz, 1 ms jitter", 1.0 / 60, 0.001, 60}, {"75 Hz", 1.0 / 75, 0, 60},
        {"120 Hz", 1.0 / 120, 0, 60},                {"144 Hz", 1.0 / 144, 0, 60},
        {"240 Hz", 1.0 / 240, 0, 60},                {"30 fps", 1.0 / 30, 0, 60},
        {"20 fps", 1.0 / 20, 0, 60},
        // Four steps of a tenth of a second each: two thirds of real time.
        {"10 fps", 1.0 / 10, 0, 40},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(stepsPerSecond(c.period, c.jitter, 60.0), c.expected, 0.6) << c.display;
    }
}

TEST(FrameTiming, ASlowSpellNeverComesBackAsABurstOfSteps)
{
    FrameTiming timing(0.0);
    double now = 0.0;
    for (int frame = 0; frame < 50; ++frame) {  // 10 frames a second for 5 s
        timing.takePhysicsSteps();
        now += 0.1;
        timing.endFrame(now);
    }
    EXPECT_EQ(timing.takePhysicsSteps(), FrameTiming::kMaxStepsPerFrame);
    for (int frame = 0; frame < 120; ++frame) {  // then 60 a second
        now += 1.0 / 60;
        timing.endFrame(now);
        EXPECT_LE(timing.takePhysicsSteps(), 2) << "frame " << frame << " after the switch";
    }
}

TEST(FrameTiming, FirstFrameHasNoDeltaAndNoPhysicsStep)
{
    FrameTiming timing(5.0);
    EXPECT_EQ(timing.deltaTime, 0.0f);
    EXPECT_EQ(timing.takePhysicsSteps(), 0);
}

TEST(FrameTiming, AStallIsClampedForTheWorldButCountedInTheStatistics)
{
    FrameTiming timing(0.0);
    timing.endFrame(2.0);
    EXPECT_EQ(timing.deltaTime, FrameTiming::kMaxDeltaTime);
    EXPECT_EQ(timing.takePhysicsSteps(), FrameTiming::kMaxStepsPerFrame);
    EXPECT_LT(timing.physicsAccumulator, FrameTiming::kPhysicsStep);
    timing.updateStatistics();
    EXPECT_EQ(timing.shownFps, 1);
    EXPECT_EQ(timing.shownFrameTime, 2000);
}

TEST(FrameTiming, TimeSpentPausedNeverReachesAFrame)
{
    FrameTiming timing(0.0);
    timing.endFrame(0.02);
    timing.restart(60.0);  // a minute paused
    timing.endFrame(60.01);
    EXPECT_FLOAT_EQ(timing.deltaTime, 0.01f);
    EXPECT_NEAR(timing.physicsAccumulator, 0.03, 1e-9);
    EXPECT_NEAR(timing.statisticsTimer, 0.03, 1e-9);
}

TEST(FrameTiming, StatisticsCountTheFramesOfTheLastIntervalOfAtLeastOneSecond)
{
    FrameTiming timing(0.0);
    // 0.3 s frames: the interval closes after four frames (1.2 s), not scaled to one second.
    for (int frame = 1; frame <= 4; ++frame) {
        timing.updateStatistics();
        EXPECT_EQ(timing.shownFps, 0);
        timing.endFrame(frame * 0.3);
    }
    timing.updateStatistics();
    EXPECT_EQ(timing.shownFps, 4);
    EXPECT_EQ(timing.shownFrameTime, 300);  // 1200 ms / 4 frames, truncated
    EXPECT_EQ(timing.framesCounted, 0);
    EXPECT_EQ(timing.statisticsTimer, 0.0);
}

}  // namespace
}  // namespace qel
