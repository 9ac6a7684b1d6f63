// InputState: what the player asked for this frame, read by every scene node's update.
#pragma once

namespace qel {

struct InputState {
    bool forward = false;      // W held (forced true while the ship is pulled forward)
    bool left = false;         // A held
    bool back = false;         // S held
    bool right = false;        // D held
    // The mouse's motion this frame in units of reported motion (pixels without raw motion),
    // times the sensitivity: + is right, and + is down (up when the y axis is inverted).
    float mouseDeltaX = 0.0f;
    float mouseDeltaY = 0.0f;
    bool debugCam = false;     // the free-flying debug camera is active
};

}  // namespace qel
