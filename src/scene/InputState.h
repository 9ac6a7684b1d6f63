// InputState: what the player asked for this frame, read by every scene node's update.
#pragma once

namespace qel {

struct InputState {
    bool forward = false;      // W held (forced true while the ship is pulled forward)
    bool left = false;         // A held
    bool back = false;         // S held
    bool right = false;        // D held
    float mouseDeltaX = 0.0f;  // cursor x minus the window centre this frame, pixels, + is right
    float mouseDeltaY = 0.0f;  // cursor y minus the window centre this frame, pixels, + is down
    bool debugCam = false;     // the free-flying debug camera is active
};

}  // namespace qel
