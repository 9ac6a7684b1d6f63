// FrameTiming: the frame loop's clock: the last frame's duration, the fixed-step physics
// accumulator and the once-a-second frame statistics.
#pragma once

#include "physics/SimulationStep.h"

namespace qel {

class FrameTiming {
public:
    // Most physics steps one frame runs.
    static constexpr int kMaxStepsPerFrame = 4;
    // Longest frame the world is advanced by (seconds): exactly the steps one frame may run, so
    // that the nodes (the ship, the sparks, the billboard, the sound) and the physics (the
    // meteors) always see the same time. Down to 15 frames a second the world keeps real time;
    // below that all of it slows down alike instead of spending ever longer frames on catching
    // up, and a stall (a dragged window, a busy machine, a stopped process) comes back as this,
    // not as one huge jump.
    static constexpr double kMaxFrameSeconds = kMaxStepsPerFrame * kPhysicsStepSeconds;

    // `startTime`: the timer's value (seconds) when the first frame begins.
    explicit FrameTiming(double startTime) : lastTime(startTime) {}

    // How many physics steps this frame runs: as many as the gathered time holds, which the
    // clamp of the frame's delta keeps at kMaxStepsPerFrame at most. The time they take is used
    // up; what is left below one step carries over to the next frame.
    int takePhysicsSteps();

    // Once at least a second has gathered, publishes the frame count and the mean frame time
    // of that interval and starts a new one.
    void updateStatistics();

    // Ends a frame at timer value `now` (seconds).
    void endFrame(double now);

    // Starts the clock again at `now` without ending a frame, after a pause: the time that
    // passed meanwhile never reaches a frame's delta, the physics or the statistics.
    void restart(double now) { lastTime = now; }

    // The last frame's duration, clamped to kMaxFrameSeconds: what the nodes, the effects and
    // the sound advance by this frame, and what the physics gathers (seconds).
    float deltaTime = 0.0f;
    double physicsAccumulator = 0.0;  // gathered game time not yet stepped (seconds)
    double statisticsTimer = 0.0;     // real time since the statistics were last taken (seconds)
    int framesCounted = 0;
    int shownFps = 0;
    int shownFrameTime = 0;  // milliseconds, truncated
    double lastTime;
};

}  // namespace qel
