// GamepadReading: what the player's pad asks of the game in one frame, as the controls' rules
// take it; the pad itself, read through the window system, is app/Gamepad.h.
#pragma once

#include <glm/glm.hpp>

namespace qel {

// What the pad asks of the game in one frame.
struct GamepadReading {
    // The left stick past its dead zone, -1..1 in proportion to the deflection: + forward, + right.
    float forward = 0.0f;
    float right = 0.0f;
    // The right stick's turn this frame in units of mouse motion (the ship's 0.05 degrees each),
    // before the mouse sensitivity: x to the right, y down, as the mouse reports.
    glm::vec2 turn{0.0f};
    // Buttons that went down since the previous reading.
    bool startPressed = false;  // pauses or resumes, as Space does; on an end screen, plays again
    bool backPressed = false;   // shows or hides the HUD, as F4 does
    bool aPressed = false;      // on an end screen, plays again
};

}  // namespace qel
