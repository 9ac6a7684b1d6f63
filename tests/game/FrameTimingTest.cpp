// The frame loop's clock: fixed physics steps that keep real time at any frame rate and with
// uneven frames, long frames cut into chunks of at most four steps, one clamp on stalls for the
// nodes and the physics alike, pauses that leave no trace, statistics once a second.
#include "game/FrameTiming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace qel {
namespace {

// What one clock played at a frame rate gives: the time the nodes advanced by (the sum of
// the frame deltas) and the time the physics stepped, each per second of real time.
struct ClockRates {
    double nodes;
    double physics;
};

// What a frame advances the world by, as advanceWorld takes it: its chunks, each its steps and
// then the nodes. Fails the test when a chunk would run more steps, or stand for more time,
// than one chunk may.
void advanceFrame(FrameTiming& timing, int& steps, double& nodeTime)
{
    const FrameTiming::Chunks chunks = timing.worldChunks();
    ASSERT_GE(chunks.count, 1);
    EXPECT_LE(chunks.seconds, FrameTiming::kMaxChunkSeconds + 1e-6);
    for (int chunk = 0; chunk < chunks.count; ++chunk) {
        const int chunkSteps = timing.takePhysicsSteps(chunks.seconds);
        EXPECT_LE(chunkSteps, FrameTiming::kMaxStepsPerChunk);
        steps += chunkSteps;
        nodeTime += chunks.seconds;
    }
}

// Plays the frames `nextFrame` gives (their lengths in seconds) for `seconds` of real time, the
// world advanced by the last of them too.
template <typename NextFrame>
ClockRates playFrames(NextFrame nextFrame, double seconds)
{
    FrameTiming timing(100.0);
    double now = 100.0;
    double nodeTime = 0.0;
    int steps = 0;
    while (now < 100.0 + seconds) {
        advanceFrame(timing, steps, nodeTime);
        now += nextFrame();
        timing.endFrame(now);
    }
    advanceFrame(timing, steps, nodeTime);  // the last frame's time, which the next frame takes
    const double real = now - 100.0;
    return {nodeTime / real, steps * kPhysicsStepSeconds / real};
}

// Frames of `period` seconds, each off by up to `jitter` either way.
ClockRates playFrames(double period, double jitter, double seconds)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> offset(-jitter, jitter);
    return playFrames([&] { return period + offset(random); }, seconds);
}

TEST(FrameTiming, NodesAndPhysicsKeepRealTimeDownToFourFramesASecondAndSlowDownAlikeBelow)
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
        {"15 fps", 1.0 / 15, 0, 1.0},                 {"14 fps", 1.0 / 14, 0, 1.0},
        {"10 fps", 1.0 / 10, 0, 1.0},                 {"4 fps", 1.0 / 4, 0, 1.0},
        // Below 4 frames a second each frame stands for 0.25 s, for everything.
        {"3 fps", 1.0 / 3, 0, 3.0 / 4},               {"2 fps", 1.0 / 2, 0, 2.0 / 4},
    };
    for (const Case& c : cases) {
        const ClockRates rates = playFrames(c.period, c.jitter, 60.0);
        EXPECT_NEAR(rates.nodes, c.expectedRate, 0.01) << c.display << ": the nodes";
        EXPECT_NEAR(rates.physics, c.expectedRate, 0.01) << c.display << ": the physics";
        // Within the one step the physics may still have gathered, over a minute.
        EXPECT_NEAR(rates.nodes, rates.physics, kPhysicsStepSeconds / 60.0) << c.display << ": the two clocks";
    }
}

TEST(FrameTiming, UnevenFramesOfABusyMachineKeepRealTime)
{
    // About 18 frames a second on average (55 ms), with single frames far longer than the
    // frame's four steps; no frame is a stall.
    struct Case {
        const char* display;
        std::vector<double> cycle;  // frame lengths (ms), repeated
    };
    const Case cases[] = {
        {"three short, one 100 ms", {40, 40, 40, 100}},
        {"two short, one 120 ms", {20, 25, 120}},
        {"a spread from 30 to 85 ms", {30, 35, 45, 80, 85}},
        {"one 80 ms among 50 ms", {50, 50, 50, 50, 80}},
    };
    for (const Case& c : cases) {
        std::size_t next = 0;
        const ClockRates rates = playFrames([&] { return c.cycle[next++ % c.cycle.size()] / 1000.0; }, 60.0);
        EXPECT_NEAR(rates.nodes, 1.0, 0.001) << c.display << ": the nodes";
        EXPECT_NEAR(rates.physics, 1.0, 0.001) << c.display << ": the physics";
    }
    // Frames drawn at random between 5 and 105 ms.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> frame(0.005, 0.105);
    const ClockRates rates = playFrames([&] { return frame(random); }, 60.0);
    EXPECT_NEAR(rates.nodes, 1.0, 0.001) << "random frames: the nodes";
    EXPECT_NEAR(rates.physics, 1.0, 0.001) << "random frames: the physics";
}

TEST(FrameTiming, ALongFrameIsCutIntoChunksOfAtMostFourSteps)
{
    struct Case {
        double frame;  // seconds
        int chunks;
        int steps;  // over the whole frame, from an empty accumulator
    };
    const Case cases[] = {
        {0.0, 1, 0},      {0.01, 1, 0},     {1.0 / 60, 1, 1}, {1.0 / 15, 1, 4},
        {0.1, 2, 6},      {2.0 / 15, 2, 8}, {0.2, 3, 12},     {0.25, 4, 15},
        {2.0, 4, 15},  // a stall: clamped to 0.25 s
    };
    for (const Case& c : cases) {
        FrameTiming timing(0.0);
        timing.endFrame(c.frame);
        const FrameTiming::Chunks chunks = timing.worldChunks();
        EXPECT_EQ(chunks.count, c.chunks) << c.frame << " s";
        EXPECT_NEAR(chunks.seconds * chunks.count, std::min(c.frame, FrameTiming::kMaxFrameSeconds), 1e-6)
            << c.frame << " s";
        int steps = 0;
        double nodeTime = 0.0;
        advanceFrame(timing, steps, nodeTime);
        EXPECT_EQ(steps, c.steps) << c.frame << " s";
    }
}

TEST(FrameTiming, ASlowSpellNeverComesBackAsABurstOfSteps)
{
    FrameTiming timing(0.0);
    double now = 0.0;
    double nodeTime = 0.0;
    for (int frame = 0; frame < 50; ++frame) {  // 10 frames a second for 5 s
        int steps = 0;
        advanceFrame(timing, steps, nodeTime);
        now += 0.1;
        timing.endFrame(now);
    }
    for (int frame = 0; frame < 120; ++frame) {  // then 60 a second
        now += 1.0 / 60;
        timing.endFrame(now);
        int steps = 0;
        advanceFrame(timing, steps, nodeTime);
        EXPECT_LE(steps, 2) << "frame " << frame << " after the switch";
    }
}

TEST(FrameTiming, AStallIsClampedForTheWorldButCountedInTheStatistics)
{
    FrameTiming timing(0.0);
    timing.endFrame(2.0);
    EXPECT_FLOAT_EQ(timing.deltaTime, static_cast<float>(FrameTiming::kMaxFrameSeconds));
    timing.updateStatistics();
    EXPECT_EQ(timing.shownFps, 1);
    EXPECT_EQ(timing.shownFrameTime, 2000);
}

TEST(FrameTiming, TimeSpentPausedNeverReachesAFrame)
{
    FrameTiming timing(0.0);
    int steps = 0;
    double nodeTime = 0.0;
    timing.endFrame(0.02);
    advanceFrame(timing, steps, nodeTime);
    timing.restart(60.0);  // a minute paused
    timing.endFrame(60.01);
    EXPECT_FLOAT_EQ(timing.deltaTime, 0.01f);
    advanceFrame(timing, steps, nodeTime);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(timing.physicsAccumulator, 0.03 - kPhysicsStepSeconds, 1e-7);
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
