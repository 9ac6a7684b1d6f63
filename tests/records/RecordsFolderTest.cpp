// Where the times and the ghost are kept, from XDG_DATA_HOME and HOME.
#include "records/RecordsFolder.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(RecordsFolder, FollowsTheDesktopsDataFolder)
{
    struct Case {
        const char* xdgDataHome;  // nullptr: unset
        const char* home;
        const char* expected;  // nullptr: no folder
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/qel"},
        {nullptr, "/home/p", "/home/p/.local/share/qel"},
        {"", "/home/p", "/home/p/.local/share/qel"},
        // A relative folder would name a place in the game's data folder.
        {"data", "/home/p", "/home/p/.local/share/qel"},
        {"data", "home/p", nullptr},
        {nullptr, nullptr, nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::filesystem::path> folder = recordsFolder(c.xdgDataHome, c.home);
        const std::string what = std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + ", " +
                                 (c.home ? c.home : "(unset)");
        if (c.expected == nullptr) {
            EXPECT_FALSE(folder.has_value()) << what;
        } else {
            EXPECT_EQ(folder, std::filesystem::path(c.expected)) << what;
        }
    }
}

}  // namespace
}  // namespace qel
