#include "app/Controls.h"

#include "render/FaceCulling.h"
#include "scene/CameraNode.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>

namespace qel {

namespace {

// A display switch: its key, its flag and the word its line starts with.
struct SwitchKey {
    int key;
    bool Switches::*flag;
    const char* label;
    KeyEffect effect;
};

const SwitchKey kSwitchKeys[] = {
    {GLFW_KEY_F2, &Switches::frameTimeEnabled, "Frame Time", KeyEffect::None},
    {GLFW_KEY_F3, &Switches::wireFrameEnabled, "Wire Frame", KeyEffect::UpdatePolygonMode},
    {GLFW_KEY_F4, &Switches::hudEnabled, "HUD", KeyEffect::None},
    {GLFW_KEY_F5, &Switches::normalMappingEnabled, "Normal Mapping", KeyEffect::None},
    {GLFW_KEY_F6, &Switches::soundEnabled, "Sound", KeyEffect::None},
    {GLFW_KEY_F7, &Switches::ghostEnabled, "Ghost", KeyEffect::None},
    {GLFW_KEY_F8, &Switches::frustumCullingEnabled, "View-frustum Culling", KeyEffect::UpdateFaceCulling},
};

// The gamepad's buttons that stand for a key: a press acts as that key's release. Both keys
// ask nothing of the window or of GL.
struct PadButtonKey {
    bool GamepadReading::*pressed;
    int key;
};

const PadButtonKey kPadButtonKeys[] = {
    {&GamepadReading::startPressed, GLFW_KEY_SPACE},
    {&GamepadReading::backPressed, GLFW_KEY_F4},
};

// How long a standing game (paused, or on an end screen) waits before it reads the gamepad
// again (seconds). The pad's state
// holds only its latest position, so a press and release of Start between two reads is never
// seen: a quick tap lasts a few tens of milliseconds. A hundred wake-ups a second still cost
// next to nothing.
constexpr double kPausedPadPollSeconds = 0.01;

}  // namespace

glm::vec2 Controls::scaledTurn(glm::vec2 motion) const
{
    return {motion.x * mouseSensitivity, motion.y * mouseSensitivity * (invertMouseY ? -1.0f : 1.0f)};
}

void Controls::setMouseMotion(glm::dvec2 motion)
{
    const glm::vec2 turn = scaledTurn(glm::vec2(motion));
    input.mouseDeltaX = turn.x;
    input.mouseDeltaY = turn.y;
}

void Controls::applyGamepad(const GamepadReading& pad)
{
    if (onEndScreen) {
        newRunRequested = newRunRequested || pad.aPressed || pad.startPressed;
        return;
    }
    input.stickForward = pad.forward;
    input.stickRight = pad.right;
    const glm::vec2 turn = scaledTurn(pad.turn);
    input.mouseDeltaX += turn.x;
    input.mouseDeltaY += turn.y;
    for (const PadButtonKey& button : kPadButtonKeys) {
        if (pad.*button.pressed) {
            keyReleased(button.key);
            redrawDue = true;
        }
    }
}

void Controls::pollMovementKeys(const std::function<bool(int key)>& isHeld)
{
    input.forward = (switches.freeMovement || input.debugCam) ? isHeld(GLFW_KEY_W) : true;
    input.back = isHeld(GLFW_KEY_S);
    input.left = isHeld(GLFW_KEY_A);
    input.right = isHeld(GLFW_KEY_D);
}

bool Controls::keyPressed(int key, int mods)
{
    const bool enter = key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER;
    if (!enter || (mods & GLFW_MOD_ALT) == 0) {
        return false;
    }
    window.switchScreenMode = true;
    enterTakenByAlt_ = key;
    return true;
}

bool Controls::windowKeyReleased(int key)
{
    if (key != 0 && key == enterTakenByAlt_) {
        enterTakenByAlt_ = 0;
        return true;
    }
    switch (key) {
    case GLFW_KEY_F11:
        window.switchScreenMode = true;
        return true;
    case GLFW_KEY_F12:
    case GLFW_KEY_PRINT_SCREEN:
        window.screenshot = true;
        return true;
    default:
        return false;
    }
}

KeyEffect Controls::keyReleased(int key)
{
    if (windowKeyReleased(key)) {
        return KeyEffect::None;
    }
    if (onEndScreen) {
        return endScreenKeyReleased(key);
    }
    switch (key) {
    case GLFW_KEY_I:
        if (!switches.freeMovement) {
            setPlayMode('i');
        }
        std::printf("Play with free movement: on\n");
        return KeyEffect::None;
    case GLFW_KEY_O:
        if (!input.debugCam) {
            setPlayMode('o');
        }
        std::printf("Debug Cam: on\n");
        return KeyEffect::None;
    case GLFW_KEY_P:
        if (switches.freeMovement || input.debugCam) {
            setPlayMode('p');
        }
        std::printf("Play against pulling force: on\n");
        return KeyEffect::None;
    case GLFW_KEY_ESCAPE:
        return KeyEffect::CloseWindow;
    case GLFW_KEY_F1:
        std::printf("No help available, sorry!\n");
        return KeyEffect::None;
    case GLFW_KEY_R:
        newRunRequested = true;
        return KeyEffect::None;
    case GLFW_KEY_SPACE:
        pausedByPlayer = !pausedByPlayer;
        std::printf("Pause: %s\n", pausedByPlayer ? "on" : "off");
        return KeyEffect::None;
    default:
        break;
    }
    for (const SwitchKey& s : kSwitchKeys) {
        if (s.key == key) {
            bool& flag = switches.*s.flag;
            flag = !flag;
            std::printf("%s: %s\n", s.label, flag ? "on" : "off");
            return s.effect;
        }
    }
    return KeyEffect::None;
}

KeyEffect Controls::endScreenKeyReleased(int key)
{
    switch (key) {
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
    case GLFW_KEY_R:
        newRunRequested = true;
        return KeyEffect::None;
    case GLFW_KEY_ESCAPE:
        return KeyEffect::CloseWindow;
    default:
        return KeyEffect::None;
    }
}

void Controls::startNewRun()
{
    input = InputState{};
    switches.freeMovement = false;
    pausedByPlayer = false;
    newRunRequested = false;
    onEndScreen = false;
    savedCameraPitch = 0.0f;
    savedCameraYaw = 0.0f;
    savedCameraPosition = glm::vec3(0.0f);
}

void Controls::setPlayMode(char mode)
{
    switch (mode) {
    case 'i':
        switches.freeMovement = true;
        if (input.debugCam) {
            leaveDebugCamera();
        }
        break;
    case 'o':
        switches.freeMovement = false;
        input.debugCam = true;
        camera->setDebugMode(true);
        camera->setParent(nullptr);
        savedCameraPitch = camera->getPitch();
        savedCameraYaw = camera->getYaw();
        savedCameraPosition = camera->getPosition();
        break;
    case 'p':
        if (switches.freeMovement) {
            switches.freeMovement = false;
        } else {
            leaveDebugCamera();
        }
        break;
    default:
        break;
    }
}

void Controls::leaveDebugCamera()
{
    input.debugCam = false;
    camera->setDebugMode(false);
    camera->setParent(ship);
    camera->setPitch(savedCameraPitch);
    camera->setYaw(savedCameraYaw);
    camera->setPosition(savedCameraPosition);
}

Controls& controls()
{
    static Controls instance;
    return instance;
}

void pollMovementKeys(GLFWwindow* window)
{
    controls().pollMovementKeys([window](int key) { return glfwGetKey(window, key) == GLFW_PRESS; });
}

void pollGamepad(float dt)
{
    controls().applyGamepad(controls().gamepad.poll(dt));
}

void waitForEvents(double seconds)
{
    const Controls& c = controls();
    // The pad acts only while the window has the focus, as the keys do.
    const bool readPad = c.gamepad.isConnected() && c.windowFocused && !c.windowIconified;
    if (readPad && (seconds == kWaitForever || seconds > kPausedPadPollSeconds)) {
        seconds = kPausedPadPollSeconds;
    }
    if (seconds == kWaitForever) {
        glfwWaitEvents();
    } else {
        glfwWaitEventsTimeout(seconds);
    }
    if (readPad) {
        pollGamepad(0.0f);
    }
}

void takeStartingFocus(GLFWwindow* window)
{
    // Right after the window is made the attribute reads "not focused" even on a desktop that
    // focuses it at once: it is read once the window system's first events are in.
    controls().takeStartingFocus(glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE);
}

void onFramebufferSize(GLFWwindow* /*window*/, int width, int height)
{
    controls().window.framebufferSize = glm::ivec2(width, height);
    controls().redrawDue = true;
}

void onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int mods)
{
    if (action == GLFW_PRESS && controls().keyPressed(key, mods)) {
        controls().redrawDue = true;
        return;
    }
    if (action != GLFW_RELEASE) {
        return;
    }
    const Switches& switches = controls().switches;
    controls().redrawDue = true;
    switch (controls().keyReleased(key)) {
    case KeyEffect::CloseWindow:
        glfwSetWindowShouldClose(window, GLFW_TRUE);
        break;
    case KeyEffect::UpdatePolygonMode:
        glPolygonMode(GL_FRONT_AND_BACK, switches.wireFrameEnabled ? GL_LINE : GL_FILL);
        break;
    case KeyEffect::UpdateFaceCulling:
        setFaceCulling(switches.frustumCullingEnabled);
        break;
    case KeyEffect::None:
        break;
    }
}

void installInputCallbacks(GLFWwindow* window)
{
    glfwSetKeyCallback(window, onKey);
    glfwSetWindowFocusCallback(window, [](GLFWwindow*, int focused) { controls().windowFocused = focused == GLFW_TRUE; });
    glfwSetWindowIconifyCallback(window,
                                 [](GLFWwindow*, int iconified) { controls().windowIconified = iconified == GLFW_TRUE; });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow*) { controls().redrawDue = true; });
    glfwSetFramebufferSizeCallback(window, onFramebufferSize);
    glfwSetCursorEnterCallback(window, [](GLFWwindow*, int entered) {
        if (entered == GLFW_TRUE) {
            controls().pointerEntered = true;
        }
    });
    // The pads present now first: GLFW looks for joysticks at the first joystick call and would
    // report each as connected, from inside that call, to a callback already set.
    controls().gamepad.useFirstPresent(glfwGamepadName);
    glfwSetJoystickCallback([](int jid, int event) { controls().gamepad.onJoystickEvent(jid, event, glfwGamepadName); });
}

}  // namespace qel
