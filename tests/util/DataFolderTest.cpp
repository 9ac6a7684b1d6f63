// Finding the data folder from the executable's place: the run folder or an unpacked archive
// (assets/ beside the executable), or an installed prefix (share/qel beside bin/).
#include "support/TempDirectory.h"
#include "util/DataFolder.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(DataFolder, IsTheExecutablesFolderWhenItHoldsAssetsElseShareQelBesideIt)
{
    struct Case {
        const char* what;
        const char* executable;  // below the temporary folder
        const char* made;        // what else lies there: a folder ending in '/' or a file
        const char* expected;    // below the temporary folder
    };
    const Case cases[] = {
        {"run folder", "run/qel", "run/assets/", "run"},
        {"installed", "usr/bin/qel", "usr/share/qel/assets/", "usr/share/qel"},
        {"installed, the data folder missing", "usr/games/qel", "usr/games/Objects/", "usr/share/qel"},
        {"a file named assets is no data folder", "run/qel", "run/assets", "share/qel"},
    };
    for (const Case& c : cases) {
        test::TempDirectory dir;
        dir.writeFile(c.executable, "");
        const std::string made = c.made;
        if (made.back() == '/') {
            std::filesystem::create_directories(dir.path() / made);
        } else {
            dir.writeFile(made, "");
        }
        EXPECT_EQ(dataFolderFor(dir.path() / c.executable), dir.path() / c.expected) << c.what;
    }
}

}  // namespace
}  // namespace qel
