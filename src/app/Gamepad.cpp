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

// How far past its dead zone the menu stick must go for a direction to count, and how far it
// must come back before it counts again.
constexpr float kStickStepOn = 0.5f;
constexpr float kStickStepOff = 0.3f;

// An axis past the dead zone, rescaled so that the rest of its travel runs from 0 to 1; the
// sign is kept.
float pastDeadZone(float axis, float deadZone)
{
    const float travel = std::min(std::abs(axis), 1.0f);
    if (travel <= deadZone) {
        return 0.0f;
    }
    return std::copysign((travel - deadZone) / (1.0f - deadZone), axis);
}

// The turning response: squared past the dead zone, so that small deflections aim finely and
// the edge still turns at full rate; the sign is kept.
float turnResponse(float axis, float deadZone)
{
    const float t = pastDeadZone(axis, deadZone);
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
    stickPushed_.fill(false);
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

GamepadReading Gamepad::read(const GLFWgamepadstate& state, float dt, const GamepadOptions& options)
{
    static_assert(kButtonCount == GLFW_GAMEPAD_BUTTON_LAST + 1, "one entry per GLFW gamepad button");
    GamepadReading reading;
    // A dead zone out of range (an options screen's slip) is taken as the nearer end.
    const float deadZone = std::clamp(options.deadZone, GamepadOptions::kMinDeadZone, GamepadOptions::kMaxDeadZone);
    const bool swap = options.swapSticks;
    const int moveX = swap ? GLFW_GAMEPAD_AXIS_RIGHT_X : GLFW_GAMEPAD_AXIS_LEFT_X;
    const int moveY = swap ? GLFW_GAMEPAD_AXIS_RIGHT_Y : GLFW_GAMEPAD_AXIS_LEFT_Y;
    const int turnX = swap ? GLFW_GAMEPAD_AXIS_LEFT_X : GLFW_GAMEPAD_AXIS_RIGHT_X;
    const int turnY = swap ? GLFW_GAMEPAD_AXIS_LEFT_Y : GLFW_GAMEPAD_AXIS_RIGHT_Y;
    // GLFW's gamepad axes point right and down.
    reading.forward = -pastDeadZone(state.axes[moveY], deadZone);
    reading.right = pastDeadZone(state.axes[moveX], deadZone);
    reading.turn = glm::vec2(turnResponse(state.axes[turnX], deadZone),
                             turnResponse(state.axes[turnY], deadZone) * (options.invertTurnY ? -1.0f : 1.0f)) *
                   (kTurnUnitsPerSecond * dt);

    const auto pressed = [&](int button) { return state.buttons[button] == GLFW_PRESS && !buttonsDown_[button]; };
    reading.startPressed = pressed(GLFW_GAMEPAD_BUTTON_START);
    reading.backPressed = pressed(GLFW_GAMEPAD_BUTTON_BACK);
    reading.aPressed = pressed(GLFW_GAMEPAD_BUTTON_A);
    reading.bPressed = pressed(GLFW_GAMEPAD_BUTTON_B);
    reading.dpad = {pressed(GLFW_GAMEPAD_BUTTON_DPAD_UP), pressed(GLFW_GAMEPAD_BUTTON_DPAD_DOWN),
                    pressed(GLFW_GAMEPAD_BUTTON_DPAD_LEFT), pressed(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT)};
    for (int button = 0; button < kButtonCount; ++button) {
        buttonsDown_[button] = state.buttons[button] == GLFW_PRESS;
    }

    // The menu stick is the left one, whichever stick moves the ship: menus are stepped through
    // the same way on every pad.
    const float menuX = pastDeadZone(state.axes[GLFW_GAMEPAD_AXIS_LEFT_X], deadZone);
    const float menuY = pastDeadZone(state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y], deadZone);
    const float along[4] = {-menuY, menuY, -menuX, menuX};  // up, down, left, right
    bool* const edges[4] = {&reading.stick.up, &reading.stick.down, &reading.stick.left, &reading.stick.right};
    for (int d = 0; d < 4; ++d) {
        if (!stickPushed_[d] && along[d] >= kStickStepOn) {
            stickPushed_[d] = true;
            *edges[d] = true;
        } else if (stickPushed_[d] && along[d] < kStickStepOff) {
            stickPushed_[d] = false;
        }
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

GamepadReading Gamepad::poll(float dt, const GamepadOptions& options)
{
    GLFWgamepadstate state{};
    if (!isConnected() || glfwGetGamepadState(joystick_, &state) != GLFW_TRUE) {
        return {};
    }
    return read(state, dt, options);
}

}  // namespace qel
