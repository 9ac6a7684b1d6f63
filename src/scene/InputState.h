// InputState: what the player asked for this frame, read by every scene node's update.
#pragma once

#include <algorithm>

namespace qel {

struct InputState {
    bool forward = false;      // W held (forced true while the ship is pulled forward)
    bool left = false;         // A held
    bool back = false;         // S held
    bool right = false;        // D held
    // The gamepad's left stick past its dead zone, -1..1 in proportion to the deflection:
    // + forward (as W), + right (as D). Zero without a pad.
    float stickForward = 0.0f;
    float stickRight = 0.0f;
    // The mouse's motion this frame in units of reported motion (pixels without raw motion),
    // times the sensitivity: + is right, and + is down (up when the y axis is inverted). The
    // gamepad's right stick adds its turn here in the same units.
    float mouseDeltaX = 0.0f;
    float mouseDeltaY = 0.0f;
    bool debugCam = false;     // the free-flying debug camera is active

    // How far to move along the forward and the right axis this frame, as a share of full
    // speed (-1..1). Each way the key (the pull counts as W) or the stick, whichever pushes
    // harder, so that both together are never faster than either alone; the two ways then
    // cancel as W and S do. (The pull with S and the stick back: still, as with either.)
    float forwardAmount() const { return combined(forward, back, stickForward); }
    float rightAmount() const { return combined(right, left, stickRight); }

private:
    // `stick` in -1..1, + the way of `positiveKey`.
    static float combined(bool positiveKey, bool negativeKey, float stick)
    {
        const float positive = std::max(static_cast<float>(positiveKey), std::max(stick, 0.0f));
        const float negative = std::max(static_cast<float>(negativeKey), std::max(-stick, 0.0f));
        return positive - negative;
    }
};

}  // namespace qel
