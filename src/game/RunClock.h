// RunClock: a run's own time, the sum of its frames' clamped durations: the time the ship and
// the world move by, so that a stall or a very slow frame never pulls it away from them. It
// stands still while the game is paused, since no frame runs then, and stops for good when
// the run ends.
#pragma once

#include <cstdint>

namespace qel {

class RunClock {
public:
    // Adds a frame's delta (seconds), while the run goes on.
    void advance(float dt)
    {
        if (running_) {
            seconds_ += dt;
        }
    }
    // The ship entered the goal, or the last life was lost: the time stands.
    void stop() { running_ = false; }

    bool isRunning() const { return running_; }
    double seconds() const { return seconds_; }
    // The time in whole milliseconds, rounded as a best time keeps it (runMilliseconds).
    std::int64_t milliseconds() const;

private:
    double seconds_ = 0.0;
    bool running_ = true;
};

}  // namespace qel
