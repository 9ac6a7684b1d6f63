// ScreenMode: switches the game's window between a window and full screen at run time, on the
// monitor the window is on, in the desktop's current video mode (so the display's mode never
// changes), and back to the window's size and place. The window system owns the window.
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

// The monitor, of `monitors`, whose rectangle holds most of `window`'s (the first of equals);
// nothing when none holds any of it.
std::optional<std::size_t> monitorHoldingMostOf(const ScreenRect& window, const std::vector<ScreenRect>& monitors);

// `size` centred in `area`.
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
    // screen goes to a window of the settings' size, centred on its monitor). Prints
    // "Fullscreen: on" or "Fullscreen: off".
    void toggle();

private:
    void enterFullscreen();
    void leaveFullscreen();

    GLFWwindow* window_;
    glm::ivec2 settingsSize_;
    // Where the window stood before it went full screen; nothing until it has been a window.
    std::optional<ScreenRect> windowed_;
};

}  // namespace qel
