/*
 * Turns key events and polled key states into the game's input record, display switches and play
 * mode. The window system's callbacks and the movement poll all reach one shared instance through
 * controls(). A key release goes from onKey to keyReleased, which changes the flags and returns a
 * KeyEffect. onKey then applies that effect to the window or the GL state, so keyReleased itself
 * needs neither.
 */
#include "app/Input.h"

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

// A pointer to member names each flag, so one loop in keyReleased can flip them all. A new switch
// needs only a row here, unless its effect is new to onKey.
const SwitchKey kSwitchKeys[] = {
    {GLFW_KEY_F2, &Switches::frameTimeEnabled, "Frame Time", KeyEffect::None},
    {GLFW_KEY_F3, &Switches::wireFrameEnabled, "Wire Frame", KeyEffect::UpdatePolygonMode},
    {GLFW_KEY_F4, &Switches::hudEnabled, "HUD", KeyEffect::None},
    {GLFW_KEY_F5, &Switches::normalMappingEnabled, "Normal Mapping", KeyEffect::None},
    {GLFW_KEY_F6, &Switches::soundEnabled, "Sound", KeyEffect::None},
    {GLFW_KEY_F8, &Switches::frustumCullingEnabled, "View-frustum Culling", KeyEffect::UpdateFaceCulling},
    {GLFW_KEY_SPACE, &Switches::paused, "Pause", KeyEffect::None},
};

}  // namespace

void Controls::setMouseMotion(glm::dvec2 motion)
{
    input.mouseDeltaX = static_cast<float>(motion.x) * mouseSensitivity;
    // Inversion flips only the vertical part: a motion of 10 at sensitivity 0.5 gives 5, or -5
    // when inverted.
    input.mouseDeltaY = static_cast<float>(motion.y) * mouseSensitivity * (invertMouseY ? -1.0f : 1.0f);
}

void Controls::pollMovementKeys(const std::function<bool(int key)>& isHeld)
{
    // While the ship is pulled, forward is held on and W is not asked.
    input.forward = (switches.freeMovement || input.debugCam) ? isHeld(GLFW_KEY_W) : true;
    input.back = isHeld(GLFW_KEY_S);
    input.left = isHeld(GLFW_KEY_A);
    input.right = isHeld(GLFW_KEY_D);
}

// The guards on I, O and P let setPlayMode run only on a real change of mode; the console line is
// printed either way.
KeyEffect Controls::keyReleased(int key)
{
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

// Expects a mode not already in force. A second 'o' would overwrite the saved camera pose with the
// debug camera's, and 'p' without free movement takes the debug camera to be on. Free movement and
// the debug camera are never left on together.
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

// Puts back the parent and pose that setPlayMode('o') took away or saved, so it must follow an
// 'o'.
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

void onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/)
{
    if (action != GLFW_RELEASE) {
        return;
    }
    // A reference, not a copy: the cases below must see the flag as keyReleased has just left it.
    const Switches& switches = controls().switches;
    // Set on every release, even of a key that does nothing.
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
    // GLFW takes plain function pointers, so these lambdas capture nothing and find their state
    // through controls().
    glfwSetKeyCallback(window, onKey);
    glfwSetWindowFocusCallback(window, [](GLFWwindow*, int focused) { controls().windowFocused = focused == GLFW_TRUE; });
    glfwSetWindowIconifyCallback(window,
                                 [](GLFWwindow*, int iconified) { controls().windowIconified = iconified == GLFW_TRUE; });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow*) { controls().redrawDue = true; });
    glfwSetCursorEnterCallback(window, [](GLFWwindow*, int entered) {
        // Only entering is noted; leaving does not clear the flag.
        if (entered == GLFW_TRUE) {
            controls().pointerEntered = true;
        }
    });
}

}  // namespace qel
