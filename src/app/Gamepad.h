// Gamepad: the one pad the player steers with (the first gamepad connected that GLFW's built-in
// mapping database knows) and what its sticks and buttons ask of the game each frame, read as
// the player's gamepad options say. Keeps the buttons' and the menu stick's last state, so that
// a press acts once however long it is held. GLFW owns the joysticks; this only names one by
// its id.
#pragma once

#include "game/GamepadReading.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>

struct GLFWgamepadstate;

namespace qel {

// What the window system says of joystick `jid`: the name of its gamepad mapping; null when
// no joystick has that id or it has no mapping.
using GamepadLookup = std::function<const char*(int jid)>;

// The lookup through GLFW's joystick functions.
const char* glfwGamepadName(int jid);

class Gamepad {
public:
    // How fast the right stick turns the ship at full deflection, at mouse sensitivity 1.
    static constexpr float kTurnDegreesPerSecond = 120.0f;

    // Joystick `jid` came. It becomes the pad in use when none is and it is a gamepad
    // (`gamepadName`, the name its mapping gives, is null for a joystick without a mapping),
    // and then "Gamepad connected: <name>" is printed.
    void joystickConnected(int jid, const char* gamepadName);
    // Joystick `jid` went. When it was the pad in use, "Gamepad disconnected" is printed, no
    // pad is in use, and the result is true.
    bool joystickDisconnected(int jid);
    bool isConnected() const { return joystick_ >= 0; }

    // What `state` of the pad asks for, `dt` seconds (the frame's delta) after the previous
    // reading, read as `options` say: the sticks through the dead zone, the turning one's turn
    // through a squared curve, the buttons pressed and the menu stick's directions begun since
    // the previous reading.
    GamepadReading read(const GLFWgamepadstate& state, float dt, const GamepadOptions& options = {});

    // Takes the first gamepad present when none is in use (at start-up, or when the one in use
    // went), as `lookUp` finds them (glfwGamepadName in the game).
    void useFirstPresent(const GamepadLookup& lookUp);
    // What GLFW's joystick callback hears: `event` is GLFW_CONNECTED or GLFW_DISCONNECTED.
    // When the pad in use goes, the first gamepad still present takes its place.
    void onJoystickEvent(int jid, int event, const GamepadLookup& lookUp);
    // The pad in use read now through GLFW (`dt` and `options` as for read); a reading of
    // nothing without one.
    GamepadReading poll(float dt, const GamepadOptions& options = {});

private:
    // GLFW's gamepad buttons (GLFW_GAMEPAD_BUTTON_LAST + 1), as they stood at the last reading.
    static constexpr int kButtonCount = 15;

    int joystick_ = -1;  // GLFW's id of the pad in use; -1 for none
    std::array<bool, kButtonCount> buttonsDown_{};
    // The menu stick's directions that have counted and not yet come back (up, down, left, right).
    std::array<bool, 4> stickPushed_{};
};

}  // namespace qel
