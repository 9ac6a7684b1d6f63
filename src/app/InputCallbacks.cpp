// InputCallbacks: the window system's events and polls, handed to the one Controls instance.
#include "app/InputCallbacks.h"

#include "app/Gamepad.h"
#include "game/Controls.h"
#include "game/KeyNames.h"
#include "render/FaceCulling.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace qel {

namespace {

// How long a standing game (paused, or on an end screen) waits before it reads the gamepad
// again (seconds). The pad's state holds only its latest position, so a press and release of
// Start between two reads is never seen: a quick tap lasts a few tens of milliseconds. A
// hundred wake-ups a second still cost next to nothing.
constexpr double kPausedPadPollSeconds = 0.01;

}  // namespace

Gamepad& gamepadInUse()
{
    static Gamepad pad;
    return pad;
}

void pollMovementKeys(GLFWwindow* window)
{
    controls().pollMovementKeys([window](int key) { return glfwGetKey(window, key) == GLFW_PRESS; });
}

void pollGamepad(float dt)
{
    controls().applyGamepad(gamepadInUse().poll(dt, controls().gamepad));
}

std::string keyLabelOnLayout(int key)
{
    return keyLabel(key, glfwGetKeyName(key, 0));
}

void waitForEvents(double seconds)
{
    const Controls& c = controls();
    // The pad acts only while the window has the focus, as the keys do.
    const bool readPad = gamepadInUse().isConnected() && c.windowFocused && !c.windowIconified;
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
    // Typed characters, for a name typed in the menus; the left button's clicks, for their rows.
    glfwSetCharCallback(window, [](GLFWwindow*, unsigned int codePoint) { controls().characterTyped(codePoint); });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
        if (button == GLFW_MOUSE_BUTTON_LEFT && action == GLFW_PRESS) {
            glm::dvec2 at;
            glfwGetCursorPos(w, &at.x, &at.y);
            controls().pointerClick = at;
        }
    });
    glfwSetCursorEnterCallback(window, [](GLFWwindow*, int entered) {
        if (entered == GLFW_TRUE) {
            controls().pointerEntered = true;
        }
    });
    // The pads present now first: GLFW looks for joysticks at the first joystick call and would
    // report each as connected, from inside that call, to a callback already set.
    gamepadInUse().useFirstPresent(glfwGamepadName);
    glfwSetJoystickCallback([](int jid, int event) { gamepadInUse().onJoystickEvent(jid, event, glfwGamepadName); });
}

}  // namespace qel
