// The frame loop's clock: fixed physics steps that keep real time at any frame rate, one clamp
// on long frames for the nodes and the physics alike, pauses that leave no trace, statistics
// once a second.
#include "app/FrameTiming.h"

#include <gtest/gtest.h>

#include <random>

namespace qel {
namespace {

// What one clock played at a frame rate gives: the time the nodes advanced by (the sum of
// the frame deltas) and the time the physics stepped, each per second of real time.
struct ClockRates {
    double nodes;
    double physics;
};

// Plays frames of `period` seconds, each off by up to `jitter` either way, for `seconds` of
// real time.
ClockRates playFrames(double period, double jitter, double seconds)
{
    FrameTiming timing(100.0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offset(-jitter, jitter);
    double now = 100.0;
    double nodeTime = 0.0;
    int steps = 0;
    while (now < 100.0 + seconds) {
        steps += timing.takePhysicsSteps();
        nodeTime += timing.deltaTime;
        now += period + offset(random);
        timing.endFrame(now);
    }
    const double real = now - 100.0;
    return {nodeTime / real, steps * kPhysicsStepSeconds / real};
}

TEST(FrameTiming, NodesAndPhysicsKeepRealTimeDownToFifteenFramesASecondAndSlowDownAlikeBelow)
{
    struct Case {
        const char* display;
        double period;
        double jitter;
        double expectedRate;  // game time per second of real time
    };
    const Case cases[] = {
        {"60 Hz, 1 ms jitter", 1.0 / 60, 0.001, 1.0}, {"75 Hz", 1.0 / 75, 0, 1.0},
        {"120 Hz", 1.0 / 120, 0, 1.0},                {"144 Hz", 1.0 / 144, 0, 1.0},
        {"240 Hz", 1.0 / 240, 0, 1.0},                {"30 fps", 1.0 / 30, 0, 1.0},
        {"20 fps", 1.0 / 20, 0, 1.0},                 {"15 fps", 1.0 / 15, 0, 1.0},
        // Below 15 frames a second each frame stands for four steps, 1/15 s, for everything.
        {"14 fps", 1.0 / 14, 0, 14.0 / 15},           {"12 fps", 1.0 / 12, 0, 12.0 / 15},
        {"10 fps", 1.0 / 10, 0, 10.0 / 15},
    };
    for (const Case& c : cases) {
        const ClockRates rates = playFrames(c.period, c.jitter, 60.0);
        EXPECT_NEAR(rates.nodes, c.expectedRate, 0.01) << c.display << ": the nodes";
        EXPECT_NEAR(rates.physics, c.expectedRate, 0.01) << c.display << ": the physics";
        // Within the one step the physics may still have gathered, over a minute.
        EXPECT_NEAR(rates.nodes, rates.physics, kPhysicsStepSeconds / 60.0) << c.display << ": the two clocks";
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

TEST(FrameTiming, AStallIsClampedForTheWorldButCountedInTheStatistics)
{
    FrameTiming timing(0.0);
    timing.endFrame(2.0);
    EXPECT_FLOAT_EQ(timing.deltaTime, static_cast<float>(FrameTiming::kMaxFrameSeconds));
    EXPECT_EQ(timing.takePhysicsSteps(), FrameTiming::kMaxStepsPerFrame);
    EXPECT_LT(timing.physicsAccumulator, kPhysicsStepSeconds);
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
