// The `[window] platform` setting against the GLFW the game runs on: what is asked of GLFW
// and the warning line when the setting cannot be followed.
#include "app/WindowPlatform.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Runs choosePlatform over settings and GLFW versions and compares both parts of its answer, the
// platform to ask for and the warning text. The version is passed in as plain numbers, so cases
// for several GLFW versions run whichever one is installed.
TEST(WindowPlatform, TheSettingChoosesWhereGlfwCanAndIsIgnoredOrTakenAsAutoWithAWarning)
{
    struct Case {
        const char* setting;
        int major, minor;
        WindowPlatform platform;
        const char* warning;
    };
    // The choice needs GLFW 3.4 or later, with major and minor taken together: 4.0 qualifies
    // although its minor is 0. The name is judged before the version, so an empty setting on 3.3
    // is called unknown, not ignored. Names match whole and in any case, and the warning repeats
    // the setting as it was written, X11 staying X11.
    const Case cases[] = {
        {"auto", 3, 4, WindowPlatform::automatic, ""},
        {"x11", 3, 4, WindowPlatform::x11, ""},
        {"wayland", 3, 4, WindowPlatform::wayland, ""},
        {"Wayland", 3, 5, WindowPlatform::wayland, ""},
        {"X11", 4, 0, WindowPlatform::x11, ""},
        {"auto", 3, 3, WindowPlatform::automatic, ""},
        {"wayland", 3, 3, WindowPlatform::automatic,
         "WARNING: [window] platform = wayland is ignored: this GLFW (3.3) has no platform choice"},
        {"X11", 3, 3, WindowPlatform::automatic,
         "WARNING: [window] platform = X11 is ignored: this GLFW (3.3) has no platform choice"},
        {"mir", 3, 4, WindowPlatform::automatic,
         "WARNING: [window] platform = mir is unknown (auto, x11 or wayland): using auto"},
        {"", 3, 3, WindowPlatform::automatic,
         "WARNING: [window] platform =  is unknown (auto, x11 or wayland): using auto"},
        {"wayland x11", 3, 4, WindowPlatform::automatic,
         "WARNING: [window] platform = wayland x11 is unknown (auto, x11 or wayland): using auto"},
    };
    for (const Case& c : cases) {
        const PlatformChoice choice = choosePlatform(c.setting, c.major, c.minor);
        const std::string what = std::string(c.setting) + " on GLFW " + std::to_string(c.major) + "." +
                                 std::to_string(c.minor);
        EXPECT_EQ(choice.platform, c.platform) << what;
        EXPECT_EQ(choice.warning, c.warning) << what;
    }
}

}  // namespace
}  // namespace qel
