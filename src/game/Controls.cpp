// Controls: the key rules. Keys are GLFW's key codes, which the window system's callbacks hand
// over unchanged, so GLFW's header is read here for its constants only (no GL header with it);
// nothing here calls the window system.
#include "game/Controls.h"

#include "game/Settings.h"
#include "scene/CameraNode.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>

namespace qel {

namespace {

// A display switch: the fixed key or the action that toggles it, its flag and the words its
// line starts with.
struct SwitchControl {
    int fixedKey;  // kNoKey for a bound switch
    // Empty for a fixed key. An empty optional never equals an Action, so actionReleased passes
    // over such rows without a test of its own.
    std::optional<Action> action;
    // A pointer to member, so the table names the flag without being tied to one Switches object;
    // toggle applies it to the object it is given.
    bool Switches::*flag;
    const char* label;
    KeyEffect effect;
};

// Each row fills either the key or the action: fixedKeyReleased searches by the first,
// actionReleased by the second.
const SwitchControl kSwitchControls[] = {
    {GLFW_KEY_F2, std::nullopt, &Switches::frameTimeEnabled, "Frame Time", KeyEffect::None},
    {GLFW_KEY_F3, std::nullopt, &Switches::wireFrameEnabled, "Wire Frame", KeyEffect::UpdatePolygonMode},
    {kNoKey, Action::Hud, &Switches::hudEnabled, "HUD", KeyEffect::None},
    {GLFW_KEY_F5, std::nullopt, &Switches::normalMappingEnabled, "Normal Mapping", KeyEffect::None},
    {GLFW_KEY_F6, std::nullopt, &Switches::soundEnabled, "Sound", KeyEffect::None},
    {kNoKey, Action::Ghost, &Switches::ghostEnabled, "Ghost", KeyEffect::None},
    {GLFW_KEY_F8, std::nullopt, &Switches::frustumCullingEnabled, "View-frustum Culling", KeyEffect::UpdateFaceCulling},
};

// Toggles the switch and prints its line.
KeyEffect toggle(Switches& switches, const SwitchControl& control)
{
    bool& flag = switches.*control.flag;
    // Flipped before printing, so the line reports the new state.
    flag = !flag;
    std::printf("%s: %s\n", control.label, flag ? "on" : "off");
    return control.effect;
}

// The gamepad's buttons that stand for an action: a press acts as the release of its key would.
// Neither action asks anything of the window or of GL.
struct PadButtonAction {
    bool GamepadReading::*pressed;
    Action action;
};

// applyGamepad discards the KeyEffect these actions return, so a row fits here only if its action
// yields KeyEffect::None, as Pause and the HUD switch do.
const PadButtonAction kPadButtonActions[] = {
    {&GamepadReading::startPressed, Action::Pause},
    {&GamepadReading::backPressed, Action::Hud},
};

bool isEnter(int key)
{
    return key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER;
}

}  // namespace

// Scales both axes and flips only the vertical one: with sensitivity 0.5 and inversion on, a
// motion of (4, 6) becomes (2, -3).
glm::vec2 Controls::scaledTurn(glm::vec2 motion) const
{
    return {motion.x * mouseSensitivity, motion.y * mouseSensitivity * (invertMouseY ? -1.0f : 1.0f)};
}

void Controls::takeSettings(const Settings& settings)
{
    mouseSensitivity = settings.mouseSensitivity;
    invertMouseY = settings.invertMouseY;
    switches.ghostEnabled = settings.ghost;
    keys = settings.keys;
    gamepad = settings.gamepad;
}

void Controls::setMouseMotion(glm::dvec2 motion)
{
    const glm::vec2 turn = scaledTurn(glm::vec2(motion));
    input.mouseDeltaX = turn.x;
    input.mouseDeltaY = turn.y;
}

void Controls::applyGamepadToMenu(const GamepadReading& pad)
{
    // Pad and stick are merged per direction, so pushing both up gives one Up command, not two.
    const std::pair<bool, MenuCommand> commands[] = {
        {pad.dpad.up || pad.stick.up, MenuCommand::Up},       {pad.dpad.down || pad.stick.down, MenuCommand::Down},
        {pad.dpad.left || pad.stick.left, MenuCommand::Left}, {pad.dpad.right || pad.stick.right, MenuCommand::Right},
        {pad.aPressed, MenuCommand::Choose},                  {pad.bPressed, MenuCommand::Back},
    };
    for (const auto& [pressed, command] : commands) {
        // Asked again before each command: once a command has made the menu go away, the rest of
        // this reading's commands are dropped.
        if (pressed && menuShows()) {
            menus->command(command);
            redrawDue = true;
        }
    }
    if (pad.startPressed) {
        actionReleased(Action::Pause);
        redrawDue = true;
    }
}

void Controls::characterTyped(char32_t codePoint)
{
    if (menuShows()) {
        menus->character(codePoint);
        redrawDue = true;
    }
}

void Controls::applyGamepad(const GamepadReading& pad)
{
    if (menuShows()) {
        applyGamepadToMenu(pad);
        return;
    }
    if (onEndScreen) {
        // Or-ed with the old value, so a reading without a press does not cancel a request still
        // waiting to be served.
        newRunRequested = newRunRequested || pad.aPressed || pad.startPressed;
        return;
    }
    // The stick values are assigned, so a centred stick replaces the last push. The turn below is
    // added to what setMouseMotion assigned, so the mouse has to be stored first or it would
    // overwrite the pad's share.
    input.stickForward = pad.forward;
    input.stickRight = pad.right;
    // The pad's turn has its own inversion (applied as it is read): only the sensitivity is the
    // mouse's.
    input.mouseDeltaX += pad.turn.x * mouseSensitivity;
    input.mouseDeltaY += pad.turn.y * mouseSensitivity;
    for (const PadButtonAction& button : kPadButtonActions) {
        if (pad.*button.pressed) {
            actionReleased(button.action);
            redrawDue = true;
        }
    }
}

void Controls::pollMovementKeys(const std::function<bool(int key)>& isHeld)
{
    const PlayMode mode = playMode();
    input.debugCam = mode == PlayMode::DebugCamera;
    // While pulled, the ship goes forward whether or not a forward key is held.
    input.forward = mode == PlayMode::Pulled ? true : keys.anyHeld(Action::Forward, isHeld);
    input.back = keys.anyHeld(Action::Back, isHeld);
    input.left = keys.anyHeld(Action::Left, isHeld);
    input.right = keys.anyHeld(Action::Right, isHeld);
}

// Offers the press to the key capture, then to Alt+Enter, then to the menu; the first to take it
// ends the search. True means the press was taken.
bool Controls::keyPressed(int key, int mods)
{
    if (std::optional<CaptureOutcome> outcome = capture.keyPressed(key, keys)) {
        if (menus != nullptr) {
            menus->captureTaken(*outcome);
        }
        return true;
    }
    if (isEnter(key) && (mods & GLFW_MOD_ALT) != 0) {
        window.switchScreenMode = true;
        // Remembers which Enter it was, so that its release is swallowed even if Alt comes up
        // first; otherwise that release would also ask for a new run on an end screen.
        enterTakenByAlt_ = key;
        return true;
    }
    if (menuShows() && menus->keyPressed(key)) {
        // Noted so that keyReleased swallows the matching release. Without this, an Escape that
        // the menu took could close the window when let go, if the menu is gone by then.
        menuPresses_.push_back(key);
        return true;
    }
    return false;
}

bool Controls::windowActionReleased(std::optional<Action> action)
{
    if (action == Action::FullScreen) {
        window.switchScreenMode = true;
        return true;
    }
    if (action == Action::Screenshot) {
        window.screenshot = true;
        return true;
    }
    return false;
}

// The order matters: releases belonging to a press already taken are swallowed first, then window
// actions run, which therefore work on end screens too, and only then do the end screen or the
// game get the key.
KeyEffect Controls::keyReleased(int key)
{
    if (capture.swallowRelease(key)) {
        return KeyEffect::None;
    }
    if (const auto taken = std::find(menuPresses_.begin(), menuPresses_.end(), key); taken != menuPresses_.end()) {
        // Removes a single entry, so one noted press swallows one release and the key's next
        // release acts normally.
        menuPresses_.erase(taken);
        return KeyEffect::None;
    }
    // While a name is typed no key acts in the game (the menu takes every press; a key held
    // down from before still comes up here).
    if (menuShows() && menus->isTyping()) {
        return KeyEffect::None;
    }
    // Zero means that no Enter is owed a release; the first test keeps a key code of 0 from
    // matching that idle value.
    if (key != 0 && key == enterTakenByAlt_) {
        enterTakenByAlt_ = 0;
        return KeyEffect::None;
    }
    const std::optional<Action> action = keys.actionOf(key);
    if (windowActionReleased(action)) {
        return KeyEffect::None;
    }
    if (onEndScreen) {
        return endScreenKeyReleased(key, action);
    }
    // A bound action wins; the fixed keys are tried only for a key with no action.
    return action ? actionReleased(*action) : fixedKeyReleased(key);
}

KeyEffect Controls::actionReleased(Action action)
{
    switch (action) {
    case Action::Pause:
        togglePause();
        return KeyEffect::None;
    case Action::NewRun:
        newRunRequested = true;
        return KeyEffect::None;
    default:
        break;
    }
    for (const SwitchControl& control : kSwitchControls) {
        if (control.action == action) {
            return toggle(switches, control);
        }
    }
    return KeyEffect::None;  // the movement actions act while held, not on release
}

KeyEffect Controls::fixedKeyReleased(int key)
{
    switch (key) {
    case GLFW_KEY_I:
    case GLFW_KEY_O:
    case GLFW_KEY_P:
        playModeKeyReleased(key);
        return KeyEffect::None;
    case GLFW_KEY_ESCAPE:
        return KeyEffect::CloseWindow;
    case GLFW_KEY_F1:
        std::printf("No help available, sorry!\n");
        return KeyEffect::None;
    default:
        break;
    }
    for (const SwitchControl& control : kSwitchControls) {
        // GLFW reports a key it cannot name as -1, which equals kNoKey. Without the first test
        // such a key would match the first bound row and toggle the HUD.
        if (control.fixedKey != kNoKey && control.fixedKey == key) {
            return toggle(switches, control);
        }
    }
    return KeyEffect::None;
}

// Only a new run and closing the window are possible here; pause, display switches and play modes
// are ignored.
KeyEffect Controls::endScreenKeyReleased(int key, std::optional<Action> action)
{
    if (isEnter(key) || action == Action::NewRun) {
        newRunRequested = true;
        return KeyEffect::None;
    }
    return key == GLFW_KEY_ESCAPE ? KeyEffect::CloseWindow : KeyEffect::None;
}

void Controls::togglePause()
{
    if (run == nullptr) {
        return;
    }
    run->pausedByPlayer = !run->pausedByPlayer;
    std::printf("Pause: %s\n", run->pausedByPlayer ? "on" : "off");
}

void Controls::playModeKeyReleased(int key)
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
        // A second O must not enter the mode again: that would overwrite the saved camera pose
        // with the debug camera's own. The line is printed either way.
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

// Uses run unchecked and restores the pose saved on entering, so it may be called only with a run
// whose mode is still DebugCamera; setPlayMode therefore calls it before changing the mode.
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
    // Built on the first call and shared by all callers after that.
    static Controls instance;
    return instance;
}

}  // namespace qel
