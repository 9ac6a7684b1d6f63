// GameWindow: the window, context and initial GL state the game runs in, made the same way
// for the game and for the programs that measure it. The window system owns the window.
#pragma once

struct GLFWwindow;

namespace qel {

struct Settings;

// The swap interval the settings ask for: 1 (each swap waits for the display's refresh) with
// vsync, 0 without.
int swapInterval(const Settings& settings);

// The swap interval of the frames of play: the settings' on X11; on Wayland 0 whatever they
// say. There a swap waits for the compositor's word that the last frame was shown, which
// never comes while the window is hidden, and a frame swapped just as the window goes (before
// the game can hear that it lost the focus) would hold the next swap until it is shown again,
// so the game would stop answering. Wayland compositors never tear a frame, so nothing is
// seen torn. Needs the window system started.
int playSwapInterval(const Settings& settings);

// How long a frame of play lasts at the least when the swap cannot pace it (FramePacer): one
// refresh of the primary monitor (60 Hz when it tells none) on Wayland with vsync asked for; 0
// (unpaced) elsewhere, where the swap itself waits as the settings say. Needs the window system
// started.
double playFramePacing(const Settings& settings);

// While one lives, buffer swaps do not wait for the display's refresh; afterwards they wait
// as `playInterval` (playSwapInterval) says again, as it stands then (the options may change it
// meanwhile). For a paused game and the end screens, which draw only now and then, for a window
// that may be hidden: a swap that waits for a hidden window's refresh need not come back until
// it is shown.
class SwapsWithoutWaiting {
public:
    explicit SwapsWithoutWaiting(const int& playInterval);
    ~SwapsWithoutWaiting();
    SwapsWithoutWaiting(const SwapsWithoutWaiting&) = delete;
    SwapsWithoutWaiting& operator=(const SwapsWithoutWaiting&) = delete;

private:
    const int& playInterval_;
};

// The smallest window the player can make: the HUD's lines and the end screens' still fit.
inline constexpr int kMinWindowWidth = 320;
inline constexpr int kMinWindowHeight = 240;

// Starts the window system and opens the game's window (4.3 core, debug context, resizable down
// to the smallest size when the settings allow it, full screen on the primary monitor when the
// settings ask), with its context current, the GL entry points loaded and the swap interval
// set. Any failure is a fatal start-up error.
GLFWwindow* openGameWindow(const Settings& settings);

// The GL state every frame starts from: black clear colour, back-face culling, depth test,
// alpha blending. (The game takes the pointer once it plays: PointerMotion.)
void setInitialGlState();

}  // namespace qel
