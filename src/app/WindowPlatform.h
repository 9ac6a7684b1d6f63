// WindowPlatform: which window system GLFW runs the game on (X11 or Wayland), as the
// `[window] platform` setting asks and as this GLFW allows, and what that platform offers.
#pragma once

#include <string>

namespace qel {

enum class WindowPlatform { automatic, x11, wayland };

// The platform to ask GLFW for and, when the setting cannot be followed, the one console line
// that says so (empty otherwise).
struct PlatformChoice {
    WindowPlatform platform = WindowPlatform::automatic;
    std::string warning;
};

// The setting's value (`auto`, `x11` or `wayland`, in any case) for a GLFW of the given
// version. GLFW before 3.4 runs on the one platform it was built for and has no choice: the
// setting is ignored then. An unknown value is taken as `auto`. Either is said in a warning.
PlatformChoice choosePlatform(const std::string& setting, int glfwMajor, int glfwMinor);

// Hands the choice to GLFW; must come before glfwInit. `automatic` leaves it to GLFW, which
// takes Wayland whenever WAYLAND_DISPLAY is set. Does nothing where this GLFW has no choice.
void requestPlatform(WindowPlatform platform);

// True when GLFW runs on Wayland: windows there cannot read or set their place on the desktop
// and are never told that they were iconified. Needs glfwInit.
bool runsOnWayland();

}  // namespace qel
