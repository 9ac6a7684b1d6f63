// Two generations of the assets give byte-identical files: the generator runs again into a
// fresh folder and every file is compared with the one the build made (in the run directory,
// or for the icons in the build's folder of desktop files), the pictures lettered in each language
// the build has a catalogue for included.
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetGenerator, SecondGenerationIsByteIdentical)
{
    const fs::path buildDir = fs::path(QEL_RUN_DIR).parent_path();
    const fs::path generator = buildDir / "tools" / "qel-assetgen";
    ASSERT_TRUE(fs::exists(generator)) << generator;
    qel::test::TempDirectory again;
    const fs::path catalogues = fs::path(QEL_RUN_DIR) / "locale";
    std::string command = generator.string() + " all '" + again.path().string() + "' '" + catalogues.string() + "'";
    if (fs::is_directory(catalogues)) {
        for (const auto& language : fs::directory_iterator(catalogues)) {
            command += " " + language.path().filename().string();
        }
    }
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(again.path())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), again.path());
        const fs::path built = (*relative.begin() == "icons" ? buildDir / "desktop" : fs::path(QEL_RUN_DIR)) / relative;
        ASSERT_TRUE(fs::exists(built)) << relative;
        EXPECT_TRUE(contents(entry.path()) == contents(built)) << relative << " differs between generations";
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
