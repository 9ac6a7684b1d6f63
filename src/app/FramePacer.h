// FramePacer: holds the frames of play to the display's rate where the buffer swap cannot wait
// for it (on Wayland a waiting swap may never come back while the window is hidden, so there
// the game swaps without waiting): after each frame it sleeps out what is left of its refresh.
#pragma once

namespace qel {

class FramePacer {
public:
    // `frameSeconds`: how long a frame lasts at the least; 0 leaves the frames unpaced.
    explicit FramePacer(double frameSeconds = 0.0) : frameSeconds_(frameSeconds) {}

    // A frame was presented at timer value `now` (seconds): how long to wait before the next
    // one begins. The frames keep to a steady beat; one that ran late starts the beat afresh
    // rather than making up for it with frames in a rush.
    double delayAfterFrame(double now);

    // Waits as delayAfterFrame says.
    void pace(double now);

private:
    double frameSeconds_;
    double nextFrame_ = -1.0;  // when the next frame is due; < 0: no frame yet
};

}  // namespace qel
