#include "game/FrameTiming.h"

#include <algorithm>
#include <cmath>

namespace qel {

namespace {

// A delta that is a whole number of chunks, give or take the rounding of its narrowing to
// float, is cut into that many, not one more.
constexpr double kChunkTolerance = 1e-6;

}  // namespace

FrameTiming::Chunks FrameTiming::worldChunks() const
{
    const int count = std::max(1, static_cast<int>(std::ceil(deltaTime / kMaxChunkSeconds - kChunkTolerance)));
    return {count, deltaTime / static_cast<float>(count)};
}

int FrameTiming::takePhysicsSteps(double seconds)
{
    physicsAccumulator += seconds;
    // A chunk and the carry stay below five steps; the cap only guards against the float
    // rounding of a chunk landing a hair above four steps.
    const int steps = std::min(static_cast<int>(std::floor(physicsAccumulator / kPhysicsStepSeconds)), kMaxStepsPerChunk);
    physicsAccumulator -= steps * kPhysicsStepSeconds;
    return steps;
}

void FrameTiming::updateStatistics()
{
    if (statisticsTimer < 1.0) {
        return;
    }
    shownFps = framesCounted;
    shownFrameTime = static_cast<int>(statisticsTimer * 1000.0 / framesCounted);
    framesCounted = 0;
    statisticsTimer = 0.0;
}

void FrameTiming::endFrame(double now)
{
    const double elapsed = std::max(0.0, now - lastTime);
    lastTime = now;
    framesCounted += 1;
    statisticsTimer += elapsed;
    deltaTime = static_cast<float>(std::min(elapsed, kMaxFrameSeconds));
}

}  // namespace qel
