#include "app/Gamepad.h"

#include "scene/PlayerNode.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qel {

namespace {

// The right stick's full turn rate in units of mouse motion a second.
constexpr float kTurnUnitsPerSecond = Gamepad::kTurnDegreesPerSecond / PlayerNode::kDegreesPerPixel;

// An axis past the dead zone, rescaled so that the rest of its travel runs from 0 to 1; the
// sign is kept.
float pastDeadZone(float axis)
{
    const float travel = std::min(std::abs(axis), 1.0f);
    if (travel <= Gamepad::kDeadZone) {
        return 0.0f;
    }
    return std::copysign((travel - Gamepad::kDeadZone) / (1.0f - Gamepad::kDeadZone), axis);
}

// The turning response: squared past the dead zone, so that small deflections aim finely and
// the edge still turns at full rate; the sign is kept.
float turnResponse(float axis)
{
    const float t = pastDeadZone(axis);
    return t * std::abs(t);
}

}  // namespace

const char* glfwGamepadName(int jid)
{
    return glfwJoystickIsGamepad(jid) == GLFW_TRUE ? glfwGetGamepadName(jid) : nullptr;
}

void Gamepad::joystickConnected(int jid, const char* gamepadName)
{
    if (isConnected() || gamepadName == nullptr) {
        return;
    }
    joystick_ = jid;
    // A new pad's buttons count as up: one held as it comes acts once.
    buttonsDown_.fill(false);
    std::printf("Gamepad connected: %s\n", gamepadName);
}

bool Gamepad::joystickDisconnected(int jid)
{
    if (!isConnected() || jid != joystick_) {
        return false;
    }
    joystick_ = -1;
    std::printf("Gamepad disconnected\n");
    return true;
}

GamepadReading Gamepad::read(const GLFWgamepadstate& state, float dt)
{
    static_assert(kButtonCount == GLFW_GAMEPAD_BUTTON_LAST + 1, "one entry per GLFW gamepad button");
    GamepadReading reading;
    // GLFW's gamepad axes point right and down.
    reading.forward = -pastDeadZone(state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
    reading.right = pastDeadZone(state.axes[GLFW_GAMEPAD_AXIS_LEFT_X]);
    reading.turn = glm::vec2(turnResponse(state.axes[GLFW_GAMEPAD_AXIS_RIGHT_X]),
                             turnResponse(state.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y])) *
                   (kTurnUnitsPerSecond * dt);

    const auto pressed = [&](int button) { return state.buttons[button] == GLFW_PRESS && !buttonsDown_[button]; };
    reading.startPressed = pressed(GLFW_GAMEPAD_BUTTON_START);
    reading.backPressed = pressed(GLFW_GAMEPAD_BUTTON_BACK);
    reading.aPressed = pressed(GLFW_GAMEPAD_BUTTON_A);
    for (int button = 0; button < kButtonCount; ++button) {
        buttonsDown_[button] = state.buttons[button] == GLFW_PRESS;
    }
    return reading;
}

void Gamepad::useFirstPresent(const GamepadLookup& lookUp)
{
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST && !isConnected(); ++jid) {
        joystickConnected(jid, lookUp(jid));
    }
}

void Gamepad::onJoystickEvent(int jid, int event, const GamepadLookup& lookUp)
{
    if (event == GLFW_CONNECTED) {
        joystickConnected(jid, lookUp(jid));
    } else if (event == GLFW_DISCONNECTED && joystickDisconnected(jid)) {
        useFirstPresent(lookUp);
    }
}

GamepadReading Gamepad::poll(float dt)
{
    GLFWgamepadstate state{};
    if (!isConnected() || glfwGetGamepadState(joystick_, &state) != GLFW_TRUE) {
        return {};
    }
    return read(state, dt);
}

}  // namespace qel
