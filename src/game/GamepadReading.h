// GamepadReading: what the player's pad asks of the game in one frame, as the controls' rules
// and the menus take it, and the player's options for how it is read; the pad itself, read
// through the window system, is app/Gamepad.h.
#pragma once

#include <glm/glm.hpp>

namespace qel {

// How the pad is read: the settings file's [gamepad] values, which the options screen may change
// while the game runs.
struct GamepadOptions {
    static constexpr float kMinDeadZone = 0.05f;
    static constexpr float kMaxDeadZone = 0.5f;

    bool swapSticks = false;   // the right stick moves and the left one turns
    bool invertTurnY = false;  // pushing the turning stick up lowers the nose
    // Stick travel from the centre that counts as rest (kMinDeadZone to kMaxDeadZone): worn
    // sticks never rest at 0.
    float deadZone = 0.15f;
};

// Four directions, each true when it began this frame.
struct DirectionEdges {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

// What the pad asks of the game in one frame.
struct GamepadReading {
    // The moving stick past its dead zone, -1..1 in proportion to the deflection: + forward,
    // + right.
    float forward = 0.0f;
    float right = 0.0f;
    // The turning stick's turn this frame in units of mouse motion (the ship's 0.05 degrees each),
    // before the mouse sensitivity: x to the right, y down, as the mouse reports.
    glm::vec2 turn{0.0f};
    // Buttons that went down since the previous reading.
    bool startPressed = false;  // pauses or resumes, whatever key pauses; on an end screen, plays again
    bool backPressed = false;   // shows or hides the HUD, whatever key does
    bool aPressed = false;      // on an end screen, plays again; in a menu, chooses
    bool bPressed = false;      // in a menu, goes back
    DirectionEdges dpad;        // the d-pad's buttons pressed
    // The left stick pushed half way past its dead zone in a direction, for stepping through a
    // menu; that direction counts again once the stick has come back below 0.3 of the way, so a
    // stick held near half way does not step on its own.
    DirectionEdges stick;
};

}  // namespace qel
