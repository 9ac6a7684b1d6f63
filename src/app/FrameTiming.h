// FrameTiming: the frame loop's clock: the last frame's duration, the fixed-step physics
// accumulator and the once-a-second frame statistics.
#pragma once

namespace qel {

class FrameTiming {
public:
    // The accumulated time that lets a physics step run (1/60 s in single precision).
    static constexpr float kPhysicsStep = 1.0f / 60.0f;

    explicit FrameTiming(float startTime) : lastTime(startTime) {}

    // True when enough time has gathered for one physics step; the gathered time is then
    // dropped (not carried over), so at most one step runs per frame.
    bool takePhysicsStep();

    // Once at least a second has gathered, publishes the frame count and the mean frame time
    // of that interval and starts a new one.
    void updateStatistics();

    // Ends a frame at timer value `now`.
    void endFrame(float now);

    float deltaTime = 0.0f;
    float physicsAccumulator = 0.0f;
    float statisticsTimer = 0.0f;
    int framesCounted = 0;
    int shownFps = 0;
    int shownFrameTime = 0;  // milliseconds, truncated
    float lastTime;
};

}  // namespace qel
