// Where the player's own settings file is looked for, from XDG_CONFIG_HOME and HOME.
#include "util/UserSettingsPath.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(UserSettingsPath, FollowsTheDesktopsConfigurationFolder)
{
    struct Case {
        const char* xdgConfigHome;  // nullptr: unset
        const char* home;
        const char* expected;  // nullptr: no user file
    };
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/qel/settings.ini"},
        {nullptr, "/home/p", "/home/p/.config/qel/settings.ini"},
        {"", "/home/p", "/home/p/.config/qel/settings.ini"},
        // A relative folder would name a file in the game's data folder.
        {"cfg", "/home/p", "/home/p/.config/qel/settings.ini"},
        {nullptr, "home/p", nullptr},
        {nullptr, nullptr, nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::filesystem::path> path = userSettingsPath(c.xdgConfigHome, c.home);
        const std::string what = std::string(c.xdgConfigHome ? c.xdgConfigHome : "(unset)") + ", " +
                                 (c.home ? c.home : "(unset)");
        if (c.expected == nullptr) {
            EXPECT_FALSE(path.has_value()) << what;
        } else {
            EXPECT_EQ(path, std::filesystem::path(c.expected)) << what;
        }
    }
}

}  // namespace
}  // namespace qel
