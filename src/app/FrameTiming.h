// FrameTiming: the frame loop's clock: the last frame's duration, the fixed-step physics
// accumulator and the once-a-second frame statistics.
#pragma once

namespace qel {

class FrameTiming {
public:
    // The physics world always advances in steps of this length (seconds).
    static constexpr double kPhysicsStep = 1.0 / 60.0;
    // Most steps one frame runs: down to 15 frames a second the world keeps real time, below
    // that it slows down instead of spending ever longer frames on catching up.
    static constexpr int kMaxStepsPerFrame = 4;
    // Longest frame the world is advanced by (seconds): a stall (a dragged window, a busy
    // machine, a stopped process) comes back as this, not as one huge jump.
    static constexpr float kMaxDeltaTime = 0.1f;

    // `startTime`: the timer's value (seconds) when the first frame begins.
    explicit FrameTiming(double startTime) : lastTime(startTime) {}

    // How many physics steps this frame runs: as many as the gathered time holds, at most
    // kMaxStepsPerFrame. The time they take is used up; what is left below one step carries
    // over to the next frame. A frame that hits the cap keeps only that remainder, so a slow
    // spell never comes back as a burst of steps.
    int takePhysicsSteps();

    // Once at least a second has gathered, publishes the frame count and the mean frame time
    // of that interval and starts a new one.
    void updateStatistics();

    // Ends a frame at timer value `now` (seconds).
    void endFrame(double now);

    // Starts the clock again at `now` without ending a frame, after a pause: the time that
    // passed meanwhile never reaches a frame's delta, the physics or the statistics.
    void restart(double now) { lastTime = now; }

    // The last frame's duration, clamped to kMaxDeltaTime: what the nodes, the effects and the
    // sound advance by this frame (seconds).
    float deltaTime = 0.0f;
    double physicsAccumulator = 0.0;  // gathered game time not yet stepped (seconds)
    double statisticsTimer = 0.0;     // real time since the statistics were last taken (seconds)
    int framesCounted = 0;
    int shownFps = 0;
    int shownFrameTime = 0;  // milliseconds, truncated
    double lastTime;
};

}  // namespace qel
