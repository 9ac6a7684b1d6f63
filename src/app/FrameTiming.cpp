#include "app/FrameTiming.h"

#include <algorithm>
#include <cmath>

namespace qel {

int FrameTiming::takePhysicsSteps()
{
    const double whole = std::floor(physicsAccumulator / kPhysicsStep);
    // The steps run use their time up; past the cap the backlog goes as well, so either way
    // only the part below one step is left.
    physicsAccumulator -= whole * kPhysicsStep;
    return static_cast<int>(std::min<double>(whole, kMaxStepsPerFrame));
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
    const double clamped = std::min<double>(elapsed, kMaxDeltaTime);
    deltaTime = static_cast<float>(clamped);
    physicsAccumulator += clamped;
}

}  // namespace qel
