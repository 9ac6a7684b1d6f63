/*
 * Turns the platform setting into a GLFW init hint and later tells which platform GLFW runs on.
 * choosePlatform works purely from the version numbers it is given, whereas requestPlatform and
 * runsOnWayland are fixed by the GLFW headers at compile time. The calls go in the order
 * choosePlatform, requestPlatform, glfwInit, runsOnWayland.
 */
#include "app/WindowPlatform.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>

// GLFW 3.4 (Debian 13) runs on X11 and Wayland from one library and chooses between them at
// glfwInit; GLFW 3.3 (Debian 12) is built for one of them and has neither GLFW_PLATFORM nor
// glfwGetPlatform.
#if GLFW_VERSION_MAJOR > 3 || (GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR >= 4)
#define QEL_GLFW_HAS_PLATFORM_CHOICE 1
#else
#define QEL_GLFW_HAS_PLATFORM_CHOICE 0
#endif

namespace qel {

namespace {

struct PlatformName {
    const char* name;
    WindowPlatform platform;
};

constexpr PlatformName kPlatformNames[] = {
    {"auto", WindowPlatform::automatic},
    {"x11", WindowPlatform::x11},
    {"wayland", WindowPlatform::wayland},
};

std::string lowerCase(std::string text)
{
    // std::tolower is undefined for negative values, so each byte goes through unsigned char; a
    // plain char could be negative for non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

PlatformChoice choosePlatform(const std::string& setting, int glfwMajor, int glfwMinor)
{
    // Quotes the setting as it was written, before the lower-casing used for the match.
    const std::string said = "WARNING: [window] platform = " + setting;
    const std::string name = lowerCase(setting);
    const auto known = std::find_if(std::begin(kPlatformNames), std::end(kPlatformNames),
                                    [&name](const PlatformName& entry) { return name == entry.name; });
    if (known == std::end(kPlatformNames)) {
        return {WindowPlatform::automatic, said + " is unknown (auto, x11 or wayland): using auto"};
    }
    // 3.4 and 4.0 both pass, 3.3 does not. This is the run-time twin of the preprocessor test
    // above, and the two must agree.
    const bool hasChoice = glfwMajor > 3 || (glfwMajor == 3 && glfwMinor >= 4);
    // `auto` asks for nothing special, so it brings no warning on an older GLFW.
    if (known->platform != WindowPlatform::automatic && !hasChoice) {
        return {WindowPlatform::automatic, said + " is ignored: this GLFW (" + std::to_string(glfwMajor) + "." +
                                               std::to_string(glfwMinor) + ") has no platform choice"};
    }
    return {known->platform, ""};
}

void requestPlatform(WindowPlatform platform)
{
#if QEL_GLFW_HAS_PLATFORM_CHOICE
    switch (platform) {
    case WindowPlatform::automatic: glfwInitHint(GLFW_PLATFORM, GLFW_ANY_PLATFORM); break;
    case WindowPlatform::x11: glfwInitHint(GLFW_PLATFORM, GLFW_PLATFORM_X11); break;
    case WindowPlatform::wayland: glfwInitHint(GLFW_PLATFORM, GLFW_PLATFORM_WAYLAND); break;
    }
#else
    (void)platform;
#endif
}

bool runsOnWayland()
{
#if QEL_GLFW_HAS_PLATFORM_CHOICE
    return glfwGetPlatform() == GLFW_PLATFORM_WAYLAND;
#else
    // A GLFW 3.3 built for Wayland (Debian's libglfw3-wayland) names it in its version string.
    const std::string version = glfwGetVersionString();
    return version.find("Wayland") != std::string::npos;
#endif
}

}  // namespace qel
