// Controls: the player's controls, as rules without a window: what a key release, a key press or
// a pad reading does in which state. Holds the key bindings and the capture of a key to bind,
// the gamepad options, the input record the scene nodes read each frame, the display switches,
// what the window system said of the window, and the game-wide camera and ship handles that
// switching the play mode needs. The run's own share (its play mode and pause) lives in the run
// being played, which the game attaches here. The window-system glue that feeds the one
// process-wide instance is in InputCallbacks.h.
#pragma once

#include "game/GamepadReading.h"
#include "game/KeyBindings.h"
#include "game/KeyCapture.h"
#include "game/MenuScreens.h"
#include "game/PlayState.h"
#include "game/Switches.h"
#include "scene/InputState.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qel {

class CameraNode;
class SceneNode;
struct Settings;

// What a key release asks of the window or of the GL state, beyond the Controls themselves.
enum class KeyEffect {
    None,
    CloseWindow,       // Escape (fixed)
    UpdatePolygonMode, // the wire-frame switch changed
    UpdateFaceCulling, // the frustum-culling switch changed (face culling follows it)
};

// What the player asked of the window, for the game to do before it next draws.
struct WindowRequests {
    bool switchScreenMode = false;  // the full-screen keys, Alt+Enter: full screen or back to a window
    bool screenshot = false;        // the screenshot keys: save the next frame presented
    // The framebuffer's size in pixels, when the window system reported a new one.
    std::optional<glm::ivec2> framebufferSize;
};

class Controls {
public:
    // The game-wide handles; set once both exist, cleared when the level is released.
    std::shared_ptr<CameraNode> camera;
    std::shared_ptr<SceneNode> ship;  // the camera's parent outside the debug camera

    // Which keys do what; the options screen changes them while the game runs.
    KeyBindings keys;
    // The options screen's wait for a key to bind: while it is open it takes every key press.
    KeyCapture capture;
    // How the pad is read; the options screen changes them while the game runs.
    GamepadOptions gamepad;
    // The pause's menus, when the game has them: while one shows, it takes the presses of its
    // keys (whose releases then do nothing), typed characters and the pad's menu buttons.
    MenuScreens* menus = nullptr;

    InputState input;
    Switches switches;
    // The run being played: its play mode and pause, which the keys change. None before the
    // game attaches its first run and after it ends: the keys that act on a run then do nothing.
    PlayState* run = nullptr;
    // How the mouse turns: a multiplier of the motion, and whether moving it down raises the nose.
    float mouseSensitivity = 1.0f;
    bool invertMouseY = false;
    // The player asked for a new run (a new-run key in play, paused or not; Enter or a new-run
    // key, or the pad's A or Start, on an end screen): a request to the game, made between runs
    // as well as in one. The game takes it (and clears it) when it starts the new run.
    bool newRunRequested = false;
    // An end screen shows: only the keys that play again or quit, and those of the window, act.
    bool onEndScreen = false;
    WindowRequests window;
    // What the window system last said of the window: the game pauses while another window
    // has the input focus or the window is iconified. A window counts as focused until the
    // game takes its starting focus (takeStartingFocus) or hears otherwise.
    bool windowFocused = true;
    bool windowIconified = false;
    // Something asked for the picture to be drawn again while the game is paused: the window
    // was exposed, or a key changed what it shows.
    bool redrawDue = false;
    // The pointer came into the window since the frame last read the mouse.
    bool pointerEntered = false;
    // Where the pointer was clicked (the left button's press, screen units from the window's
    // top-left corner) since the menu last took a click.
    std::optional<glm::dvec2> pointerClick;

    // The game stands still: the player has paused the run, or is looking elsewhere.
    bool isPaused() const { return (run != nullptr && run->pausedByPlayer) || !windowFocused || windowIconified; }

    // The attached run's play mode; pulled when none is attached.
    PlayMode playMode() const { return run != nullptr ? run->mode : PlayMode::Pulled; }

    // Whether the window has the focus as play begins, as the window system tells after its
    // first events: a window manager need not give a new window the focus (focus-stealing
    // prevention, focus following a pointer that rests elsewhere), and then it sends no focus
    // event at all. A game that opens without the focus starts paused.
    void takeStartingFocus(bool focused) { windowFocused = focused; }

    // Takes what the settings say of the controls: the mouse, the keys, the gamepad options and
    // the ghost switch's starting state.
    void takeSettings(const Settings& settings);

    // Sets the input's mouse deltas from a frame's pointer motion (units of reported motion,
    // x to the right, y down), times the sensitivity, y turned round when inverted.
    void setMouseMotion(glm::dvec2 motion);

    // A character typed, for a name being typed in the menus.
    void characterTyped(char32_t codePoint);

    // Hands a frame's gamepad reading to the input (while a menu shows, to the menu: the d-pad
    // and the left stick move, A chooses, B goes back, Start resumes): the moving stick beside the movement keys,
    // the turning stick's turn added to the mouse's (so call this after setMouseMotion), scaled
    // by the mouse sensitivity. Start acts as the pause action, Back as the HUD action, whatever
    // keys they have. On an end screen A or Start asks for a new run, and nothing else acts.
    void applyGamepad(const GamepadReading& pad);

    // Fills the movement flags from the keys held now (GLFW key codes): either key of each of
    // the forward, back, left and right actions; and the debug camera's flag from the play
    // mode. While the ship is pulled forward, `forward` is always on.
    void pollMovementKeys(const std::function<bool(int key)>& isHeld);

    // Acts on the release of `key` (a GLFW key code) and prints its line on standard output:
    // the fixed keys, then the action the key is bound to. The play modes and the pause change
    // the attached run (with none attached they do nothing). On an end screen only Enter and
    // the new-run keys (a new run) and Escape act, silently, besides the full-screen and
    // screenshot keys, which act always. The release of a key whose press the capture took
    // does nothing.
    KeyEffect keyReleased(int key);

    // Acts on the press of `key` with the modifier keys `mods` (GLFW's). While the capture is
    // open the press is the capture's (its outcome goes to the menus).
    // Otherwise Alt+Enter switches the screen mode: it must be caught on the press, since Alt
    // may be up again by the time Enter is released; that release then does nothing, not even
    // on an end screen. Otherwise a menu that shows takes the keys it moves by. True when the
    // press was taken.
    bool keyPressed(int key, int mods);

    // Sets the attached run's play mode: 'i': free movement; 'o': debug camera (camera saved
    // and detached); 'p': back to the pull (out of the debug camera: camera restored). Leaving
    // the debug camera for free movement restores the camera too. Anything else, or no run
    // attached, does nothing.
    void setPlayMode(char mode);

private:
    KeyEffect endScreenKeyReleased(int key, std::optional<Action> action);
    // What a bound action does in play, as its key's release or a pad's button asks.
    KeyEffect actionReleased(Action action);
    // The fixed keys in play: the play modes, Escape, help and the debug switches.
    KeyEffect fixedKeyReleased(int key);
    // The play-mode keys, which change the attached run.
    void playModeKeyReleased(int key);
    void togglePause();
    // The window's actions, in play and on an end screen alike; true when `action` is one.
    bool windowActionReleased(std::optional<Action> action);
    bool menuShows() const { return menus != nullptr && menus->isOpen(); }
    // The pad's menu buttons and directions, while a menu shows.
    void applyGamepadToMenu(const GamepadReading& pad);

    // Keys whose press a menu took and that are still down: their releases do nothing, lest
    // Enter on "Resume" act again in play or Escape that left a screen quit the game.
    std::vector<int> menuPresses_;

    // An Enter whose press switched the screen mode: its release is passed over.
    int enterTakenByAlt_ = 0;
    void leaveDebugCamera();
    // A turn in units of mouse motion (x right, y down) as the nodes read it: times the
    // sensitivity, y turned round when inverted.
    glm::vec2 scaledTurn(glm::vec2 motion) const;
};

// The one instance the window system's callbacks, the polls and the game share.
Controls& controls();

}  // namespace qel
