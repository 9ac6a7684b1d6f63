/*
 * Turns each frame's presentation time into a sleep, measured against a due time carried over
 * between calls.
 */
#include "app/FramePacer.h"

#include <chrono>
#include <thread>

namespace qel {

double FramePacer::delayAfterFrame(double now)
{
    if (frameSeconds_ <= 0.0) {
        return 0.0;
    }
    if (nextFrame_ < 0.0 || now >= nextFrame_) {
        nextFrame_ = now + frameSeconds_;
        return 0.0;
    }
    const double delay = nextFrame_ - now;
    // Counted from the due time, not from now, so oversleeping doesn't add up: with 0.016 s
    // frames, due 1.016 and now 1.010 wait 0.006, next due 1.032.
    nextFrame_ += frameSeconds_;
    return delay;
}

void FramePacer::pace(double now)
{
    const double delay = delayAfterFrame(now);
    if (delay > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    }
}

}  // namespace qel
