// Replacing a file whole: a replacement that fails leaves the old file and no temporary file.
#include "support/TempDirectory.h"
#include "util/FileReplacement.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(FileReplacement, AFailedReplacementLeavesNoTemporaryFile)
{
    // A folder that is not empty stands where the file should: the rename fails.
    const test::TempDirectory temp;
    temp.writeFile("settings.ini/inside", "kept\n");
    EXPECT_EQ(replaceFileWhole(temp.path() / "settings.ini", "[a]\nk = 1\n", 0666), FileReplace::failed);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"settings.ini"});
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "settings.ini"));
}

}  // namespace
}  // namespace qel
