// Controls: the key rules. Keys are GLFW's key codes, which the window system's callbacks hand
// over unchanged, so GLFW's header is read here for its constants only (no GL header with it);
// nothing here calls the window system.
#include "game/Controls.h"

#include "scene/CameraNode.h"

#define GLFW_INCLUDE_NONE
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
    const PlayMode mode = playMode();
    input.debugCam = mode == PlayMode::DebugCamera;
    input.forward = mode == PlayMode::Pulled ? true : isHeld(GLFW_KEY_W);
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
    case GLFW_KEY_O:
    case GLFW_KEY_P:
    case GLFW_KEY_SPACE:
        runKeyReleased(key);
        return KeyEffect::None;
    case GLFW_KEY_ESCAPE:
        return KeyEffect::CloseWindow;
    case GLFW_KEY_F1:
        std::printf("No help available, sorry!\n");
        return KeyEffect::None;
    case GLFW_KEY_R:
        newRunRequested = true;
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

void Controls::runKeyReleased(int key)
{
    if (run == nullptr) {
        return;
    }
    switch (key) {
    case GLFW_KEY_I:
        if (run->mode != PlayMode::FreeMovement) {
            setPlayMode('i');
        }
        std::printf("Play with free movement: on\n");
        break;
    case GLFW_KEY_O:
        if (run->mode != PlayMode::DebugCamera) {
            setPlayMode('o');
        }
        std::printf("Debug Cam: on\n");
        break;
    case GLFW_KEY_P:
        if (run->mode != PlayMode::Pulled) {
            setPlayMode('p');
        }
        std::printf("Play against pulling force: on\n");
        break;
    case GLFW_KEY_SPACE:
        run->pausedByPlayer = !run->pausedByPlayer;
        std::printf("Pause: %s\n", run->pausedByPlayer ? "on" : "off");
        break;
    default:
        break;
    }
}

void Controls::setPlayMode(char mode)
{
    if (run == nullptr) {
        return;
    }
    switch (mode) {
    case 'i':
        if (run->mode == PlayMode::DebugCamera) {
            leaveDebugCamera();
        }
        run->mode = PlayMode::FreeMovement;
        break;
    case 'o':
        run->mode = PlayMode::DebugCamera;
        camera->setDebugMode(true);
        camera->setParent(nullptr);
        run->savedCameraPitch = camera->getPitch();
        run->savedCameraYaw = camera->getYaw();
        run->savedCameraPosition = camera->getPosition();
        break;
    case 'p':
        if (run->mode == PlayMode::DebugCamera) {
            leaveDebugCamera();
        }
        run->mode = PlayMode::Pulled;
        break;
    default:
        break;
    }
}

void Controls::leaveDebugCamera()
{
    camera->setDebugMode(false);
    camera->setParent(ship);
    camera->setPitch(run->savedCameraPitch);
    camera->setYaw(run->savedCameraYaw);
    camera->setPosition(run->savedCameraPosition);
}

Controls& controls()
{
    static Controls instance;
    return instance;
}

}  // namespace qel
