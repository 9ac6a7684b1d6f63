// Controls: the player's controls. Holds the input record the scene nodes read each frame, the
// switches, the play mode, whether the game is paused, the gamepad in use, and the game-wide
// camera and ship handles that switching the play mode needs. The window-system glue (key and
// pad polls, the window's and the joysticks' callbacks) works on the one process-wide instance.
#pragma once

#include "app/Gamepad.h"
#include "app/Switches.h"
#include "scene/InputState.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>

struct GLFWwindow;

namespace qel {

class CameraNode;
class SceneNode;

// What a key release asks of the window or of the GL state, beyond the Controls themselves.
enum class KeyEffect {
    None,
    CloseWindow,       // Escape
    UpdatePolygonMode, // the wire-frame switch changed
    UpdateFaceCulling, // the frustum-culling switch changed (face culling follows it)
};

// What the player asked of the window, for the game to do before it next draws.
struct WindowRequests {
    bool switchScreenMode = false;  // F11, Alt+Enter: full screen or back to a window
    bool screenshot = false;        // F12, Print: save the next frame presented
    // The framebuffer's size in pixels, when the window system reported a new one.
    std::optional<glm::ivec2> framebufferSize;
};

class Controls {
public:
    // The game-wide handles; set once both exist, cleared when the level is released.
    std::shared_ptr<CameraNode> camera;
    std::shared_ptr<SceneNode> ship;  // the camera's parent outside the debug camera

    InputState input;
    Switches switches;
    // How the mouse turns: a multiplier of the motion, and whether moving it down raises the nose.
    float mouseSensitivity = 1.0f;
    bool invertMouseY = false;
    // Space (or the pad's Start) has paused the game.
    bool pausedByPlayer = false;
    // The player asked for a new run (R in play, paused or not; Enter or R, or the pad's A or
    // Start, on an end screen). The game takes the request and clears it.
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
    // The pad the player steers with, when one is connected.
    Gamepad gamepad;

    // The game stands still: Space has paused it, or the player is looking elsewhere.
    bool isPaused() const { return pausedByPlayer || !windowFocused || windowIconified; }

    // Whether the window has the focus as play begins, as the window system tells after its
    // first events: a window manager need not give a new window the focus (focus-stealing
    // prevention, focus following a pointer that rests elsewhere), and then it sends no focus
    // event at all. A game that opens without the focus starts paused.
    void takeStartingFocus(bool focused) { windowFocused = focused; }

    // Sets the input's mouse deltas from a frame's pointer motion (units of reported motion,
    // x to the right, y down), times the sensitivity, y turned round when inverted.
    void setMouseMotion(glm::dvec2 motion);

    // Hands a frame's gamepad reading to the input: the left stick beside the movement keys,
    // the right stick's turn added to the mouse's (so call this after setMouseMotion), scaled
    // and inverted as the mouse is. Start acts as the release of Space, Back as that of F4. On
    // an end screen A or Start asks for a new run, and nothing else acts.
    void applyGamepad(const GamepadReading& pad);

    // Fills the movement flags from the keys held now: W, A, S, D (GLFW key codes). While the
    // ship is pulled forward, `forward` is always on.
    void pollMovementKeys(const std::function<bool(int key)>& isHeld);

    // Acts on the release of `key` (a GLFW key code) and prints its line on standard output.
    // On an end screen only Enter and R (a new run) and Escape act, silently, besides the
    // window's keys: F11 (the screen mode) and F12 and Print (a screenshot), which act always.
    KeyEffect keyReleased(int key);

    // Acts on the press of `key` with the modifier keys `mods` (GLFW's): Alt+Enter switches
    // the screen mode. It must be caught on the press, since Alt may be up again by the time
    // Enter is released; that release then does nothing, not even on an end screen. True when
    // the press was taken.
    bool keyPressed(int key, int mods);

    // A new run starts as the game starts: pulled, the camera behind the ship, not paused by
    // the player, no key or stick held, no request pending. The display switches, the mouse
    // settings and what the window system said of the window stay.
    void startNewRun();

    // 'i': free movement; 'o': debug camera (camera saved and detached); 'p': back to the pull,
    // or out of the debug camera (camera restored). Anything else does nothing.
    void setPlayMode(char mode);

private:
    KeyEffect endScreenKeyReleased(int key);
    // The window's keys, in play and on an end screen alike; true when `key` is one.
    bool windowKeyReleased(int key);

    // An Enter whose press switched the screen mode: its release is passed over.
    int enterTakenByAlt_ = 0;
    void leaveDebugCamera();
    // A turn in units of mouse motion (x right, y down) as the nodes read it: times the
    // sensitivity, y turned round when inverted.
    glm::vec2 scaledTurn(glm::vec2 motion) const;

    // The camera as it was when the debug camera was switched on.
    float savedCameraPitch = 0.0f;
    float savedCameraYaw = 0.0f;
    glm::vec3 savedCameraPosition{0.0f};
};

// The one instance the key callback, the key poll and the game share.
Controls& controls();

// Polls the movement keys of `window` into controls().
void pollMovementKeys(GLFWwindow* window);

// Reads the gamepad in use into controls(), `dt` seconds (the frame's delta) after the last
// reading.
void pollGamepad(float dt);

// For a wait with no end but the window system's next event.
inline constexpr double kWaitForever = -1.0;

// While the game stands (paused, or on an end screen): waits for the window system's next
// event, `seconds` at most (kWaitForever: no limit). GLFW reads a pad only when asked, so with
// one in use and the window focused the wait also ends after 10 ms to read it, so that its
// buttons act.
void waitForEvents(double seconds);

// Reads the window's focus after the window system's first events (takeStartingFocus).
void takeStartingFocus(GLFWwindow* window);

// The window system's key callback: acts on releases (and on Alt+Enter's press) through
// controls(), and applies what they ask of the window and the GL state.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);

// The window system's framebuffer-size callback: hands the framebuffer's new size (pixels,
// not the window's size in screen units, which differs on high-density screens) to
// controls().window.
void onFramebufferSize(GLFWwindow* window, int width, int height);

// Hands the window's keys, focus, iconify, expose, framebuffer-size and pointer-enter events and
// the joysticks' comings and goings to controls(), and takes a gamepad already connected.
void installInputCallbacks(GLFWwindow* window);

}  // namespace qel
