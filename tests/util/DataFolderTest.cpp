// Finding the data folder from the executable's place: the run folder or an unpacked archive
// (assets/ beside the executable), or an installed prefix (the data folder the install was laid
// out with, relative to the program's folder).
#include "support/TempDirectory.h"
#include "util/DataFolder.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(DataFolder, IsTheExecutablesFolderWhenItHoldsAssetsElseTheInstalledDataFolderFromIt)
{
    struct Case {
        const char* what;
        const char* executable;  // below the temporary folder
        const char* made;        // what else lies there: a folder ending in '/' or a file
        const char* installed;   // the data folder relative to an installed program's folder
        const char* expected;    // below the temporary folder
    };
    const Case cases[] = {
        {"run folder", "run/qel", "run/assets/", "../share/qel", "run"},
        {"run folder, whatever the install's layout", "run/qel", "run/assets/", "../share/games/qel", "run"},
        {"installed", "usr/bin/qel", "usr/share/qel/assets/", "../share/qel", "usr/share/qel"},
        {"installed with the games' data folder", "usr/bin/qel", "usr/share/games/qel/assets/", "../share/games/qel",
         "usr/share/games/qel"},
        {"packaged: games/ beside bin/", "usr/games/qel", "usr/share/games/qel/assets/", "../share/games/qel",
         "usr/share/games/qel"},
        {"a program folder two deep", "opt/bin/x86_64/qel", "opt/share/qel/assets/", "../../share/qel", "opt/share/qel"},
        {"the data below the program's folder", "opt/qel", "opt/data/assets/", "data/qel", "opt/data/qel"},
        {"the data in the program's folder", "opt/qel", "opt/Objects/", "", "opt"},
        {"installed, the data folder missing", "usr/games/qel", "usr/games/Objects/", "../share/qel", "usr/share/qel"},
        {"a file named assets is no data folder", "run/qel", "run/assets", "../share/qel", "share/qel"},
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
        EXPECT_EQ(dataFolderFor(dir.path() / c.executable, c.installed), dir.path() / c.expected) << c.what;
    }
}

}  // namespace
}  // namespace qel
