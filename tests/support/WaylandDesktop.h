// WaylandDesktop: a private Wayland desktop for one end-to-end test: a headless sway (no GPU, no
// display, no input devices, software rendering) in a runtime folder of its own, driven with
// swaymsg (the compositor's state and commands), grim (pictures) and wtype (a virtual
// keyboard). The compositor and the held keyboard are stopped, the folder removed, when the
// object goes.
#pragma once

#include "support/Screenshot.h"
#include "support/TempDirectory.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace qel::test {

// A window as sway's tree shows it.
struct SwayWindow {
    bool focused = false;
    bool visible = false;
    bool fullscreen = false;
    glm::ivec2 size{0};
};

// The window with the app id in `swaymsg -t get_tree`'s answer; nothing when there is none.
std::optional<SwayWindow> findSwayWindow(const std::string& tree, const std::string& appId);

class WaylandDesktop {
public:
    // The desktop's one output.
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 1024;

    // Why a game cannot be tested on Wayland here, in one line: a program the desktop needs is
    // missing, or the GLFW the game links cannot run on Wayland (before 3.4 Debian builds it
    // for X11 only). Empty when it can.
    static std::string unavailable();

    // Starts sway and a virtual keyboard that stays attached, and returns once the compositor
    // answers and the keyboard is there. Throws, with one line saying why, when either does
    // not come up.
    WaylandDesktop();
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // The environment changes for a game on this desktop (GameProcess's form): the desktop's
    // socket and runtime folder, and no X display, so that it cannot fall back to X.
    std::vector<std::string> gameEnvironment() const;

    // Runs swaymsg with `arguments` (shell words) and returns its standard output and error.
    std::string swaymsg(const std::string& arguments) const;
    // The window with the app id, as the compositor has it now.
    std::optional<SwayWindow> window(const std::string& appId) const;
    // The whole output as it is shown now; nothing when grim could not take it.
    std::optional<Screenshot> capture() const;
    // Presses and releases a key (xkb key names: "Escape", "F11") on the virtual keyboard, to
    // whichever window has the keyboard focus.
    void pressKey(const std::string& key) const;

private:
    // Runs a command line in the desktop's environment and returns its standard output and
    // error.
    std::string run(const std::string& command) const;
    void stop();

    TempDirectory runtime_;  // XDG_RUNTIME_DIR: the sockets
    pid_t compositorPid_ = -1;
    pid_t keyboardPid_ = -1;
    std::string socket_;      // WAYLAND_DISPLAY
    std::string ipcSocket_;   // SWAYSOCK
};

}  // namespace qel::test
