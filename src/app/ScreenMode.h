// ScreenMode: switches the game's window between a window and full screen at run time, on the
// monitor the window is on, in the desktop's current video mode (so the display's mode never
// changes), and back to the window's size and place (on Wayland, which keeps windows' places
// from them: the primary monitor, and the size alone). The window system owns the window.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

struct GLFWwindow;

namespace qel {

struct Settings;

// A rectangle of the desktop in screen coordinates: its top-left corner and its size.
struct ScreenRect {
    glm::ivec2 position{0};
    glm::ivec2 size{0};
};

// The monitor to go full screen on, of `monitors` as the window system lists them (the primary
// one first): the one whose rectangle holds most of `window`'s (the first of equals), or the
// primary one when none holds any of it (a window moved off every screen) or where the window
// is is not known (Wayland keeps that from its clients); nothing when there is no monitor to
// go full screen on.
std::optional<std::size_t> fullscreenMonitor(const std::optional<ScreenRect>& window,
                                             const std::vector<ScreenRect>& monitors);

// `size` centred in `area`. On an axis where it is larger than the area, its top-left corner is
// the area's, so that the window's title bar and its corner stay on the screen.
ScreenRect centredIn(const ScreenRect& area, glm::ivec2 size);

class ScreenMode {
public:
    // For the game's window as openGameWindow made it from `settings`: full screen when they
    // ask for it; a window of their size otherwise.
    ScreenMode(GLFWwindow* window, const Settings& settings);
    ScreenMode(const ScreenMode&) = delete;
    ScreenMode& operator=(const ScreenMode&) = delete;

    bool isFullscreen() const;

    // Full screen on the monitor holding most of the window, in that monitor's current video
    // mode; or back to a window where and as large as it was before (a game that started full
    // screen goes to a window of the settings' size, centred in its monitor's work area).
    // Prints "Fullscreen: on" or "Fullscreen: off" as the window system reports the window
    // after the switch, or "Fullscreen: not available" when there is no monitor to go full
    // screen on, and the window stays as it is.
    void toggle();

private:
    // False when there is no monitor to go full screen on.
    bool enterFullscreen();
    void leaveFullscreen();

    GLFWwindow* window_;
    glm::ivec2 settingsSize_;
    // Where the window stood before it went full screen; nothing until it has been a window.
    std::optional<ScreenRect> windowed_;
    // False on Wayland: a window's place there reads as (0, 0) and cannot be set.
    bool placesKnown_;
};

}  // namespace qel
