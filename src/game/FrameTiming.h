// FrameTiming: the frame loop's clock: the last frame's duration, how that time is cut into
// chunks for the world, the fixed-step physics accumulator and the once-a-second frame
// statistics.
#pragma once

#include "physics/SimulationStep.h"

namespace qel {

class FrameTiming {
public:
    // Most physics steps one chunk of a frame runs before the nodes update. A meteor is turned
    // back at its box's edge, and the ship's move reaches the physics, only in the node updates:
    // more steps between two updates would let a meteor overshoot its box and the ship's push
    // miss the steps after the first.
    static constexpr int kMaxStepsPerChunk = 4;
    // Longest time one chunk advances the world by (seconds): exactly its steps.
    static constexpr double kMaxChunkSeconds = kMaxStepsPerChunk * kPhysicsStepSeconds;
    // Longest frame the world is advanced by (seconds). Frames up to this long keep real time
    // however uneven they are; a stall (a dragged window, a stopped process) comes back as
    // this, not as one huge jump, and below four frames a second the whole world slows down
    // alike instead of spending ever longer frames on catching up.
    static constexpr double kMaxFrameSeconds = 0.25;

    // The frame's world time cut into `count` equal chunks of `seconds` each, every one at most
    // kMaxChunkSeconds long; a frame that took no time is still one chunk (of none), so the
    // nodes update in every frame.
    struct Chunks {
        int count;
        float seconds;
    };

    // `startTime`: the timer's value (seconds) when the first frame begins.
    explicit FrameTiming(double startTime) : lastTime(startTime) {}

    // How this frame's delta is cut: into as few chunks as keep each within kMaxChunkSeconds.
    Chunks worldChunks() const;

    // Gathers one chunk's `seconds` and returns the physics steps it completes: as many as the
    // gathered time holds, kMaxStepsPerChunk at most. The time they take is used up; what is
    // left below one step carries over to the next chunk or frame.
    int takePhysicsSteps(double seconds);

    // Once at least a second has gathered, publishes the frame count and the mean frame time
    // of that interval and starts a new one.
    void updateStatistics();

    // Ends a frame at timer value `now` (seconds).
    void endFrame(double now);

    // Starts the clock again at `now` without ending a frame, after a pause: the time that
    // passed meanwhile never reaches a frame's delta, the physics or the statistics.
    void restart(double now) { lastTime = now; }

    // The last frame's duration, clamped to kMaxFrameSeconds (seconds). The world (the physics
    // and the nodes) takes it in chunks (worldChunks); the rest of the frame, which touches no
    // physics, takes it whole: the run's clock, the billboard's turn, the sparks and the
    // sound. The chunks add up to it, so both sides see the same time.
    float deltaTime = 0.0f;
    double physicsAccumulator = 0.0;  // gathered game time not yet stepped (seconds)
    double statisticsTimer = 0.0;     // real time since the statistics were last taken (seconds)
    int framesCounted = 0;
    int shownFps = 0;
    int shownFrameTime = 0;  // milliseconds, truncated
    double lastTime;
};

}  // namespace qel
