#include "app/FrameTiming.h"

#include <algorithm>
#include <cmath>

namespace qel {

int FrameTiming::takePhysicsSteps()
{
    // The clamp keeps the gathered time below five steps; the cap only guards against the
    // float rounding of a clamped delta landing a hair above four steps.
    const int steps = std::min(static_cast<int>(std::floor(physicsAccumulator / kPhysicsStepSeconds)), kMaxStepsPerFrame);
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
    // The nodes and the physics take the same clamped time; the physics steps it in whole steps.
    deltaTime = static_cast<float>(std::min(elapsed, kMaxFrameSeconds));
    physicsAccumulator += deltaTime;
}

}  // namespace qel
