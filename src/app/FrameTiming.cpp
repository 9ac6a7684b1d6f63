#include "app/FrameTiming.h"

namespace qel {

bool FrameTiming::takePhysicsStep()
{
    if (physicsAccumulator < kPhysicsStep) {
        return false;
    }
    physicsAccumulator = 0.0f;
    return true;
}

void FrameTiming::updateStatistics()
{
    if (statisticsTimer < 1.0f) {
        return;
    }
    shownFps = framesCounted;
    shownFrameTime = static_cast<int>(statisticsTimer * 1000.0f / static_cast<float>(framesCounted));
    framesCounted = 0;
    statisticsTimer = 0.0f;
}

void FrameTiming::endFrame(float now)
{
    framesCounted += 1;
    deltaTime = now - lastTime;
    lastTime = now;
    physicsAccumulator += deltaTime;
    statisticsTimer += deltaTime;
}

}  // namespace qel
