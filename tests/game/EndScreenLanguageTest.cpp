// The end screens' pictures in the language texts are shown in: each file chosen from the
// language's own folder where it has one, the English one otherwise, and swapped in a running
// level.
#include "game/Level.h"
#include "game/PhysicsWorld.h"
#include "game/Settings.h"
#include "render/CompressedLevels.h"
#include "scene/ContactReportCallback.h"
#include "support/GlContext.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace qel {
namespace {

namespace fs = std::filesystem;

struct PictureCase {
    const char* language;
    const char* picture;
    const char* chosen;
};

TEST(EndScreenPicture, TheLanguagesOwnFileWhereItHasOne)
{
    test::TempDirectory run;
    run.writeFile("assets/textures/de/game-over.dds", "picture");
    run.writeFile("assets/textures/fr/win-cat.dds/placeholder", "a folder is no picture");
    const test::ScopedWorkingDirectory cwd(run.path());
    const PictureCase cases[] = {
        {"de", kGameOverPicture, "de/game-over.dds"},
        {"de", kWinPicture, "win-cat.dds"},  // German has only the one picture here
        {"fr", kWinPicture, "win-cat.dds"},
        {"es", kGameOverPicture, "game-over.dds"},
        {"en", kGameOverPicture, "game-over.dds"},
        {"", kGameOverPicture, "game-over.dds"},
    };
    for (const PictureCase& c : cases) {
        EXPECT_EQ(endScreenPicture(c.language, c.picture), c.chosen) << '"' << c.language << "\" " << c.picture;
    }
}

// A level in the build's run directory, with a made-up language whose game-over picture is the
// English win picture, so that which file a texture came from shows in its blocks.
class EndScreenLanguage : public test::GlTest {
protected:
    static constexpr const char* kLanguage = "qel-test";

    void SetUp() override
    {
        GlTest::SetUp();
        cwd = std::make_unique<test::ScopedWorkingDirectory>(QEL_RUN_DIR);
        fs::create_directories(languageFolder);
        fs::copy_file(fs::path(kTextureFolder) / kWinPicture, languageFolder / kGameOverPicture,
                      fs::copy_options::overwrite_existing);
        ASSERT_EQ(physics.createCore(), "");
        ASSERT_EQ(physics.createScene(report), "");
        level = std::make_unique<Level>(Settings{}, physics, report);
    }
    void TearDown() override
    {
        level.reset();
        physics.release();
        fs::remove_all(languageFolder);
        cwd.reset();
        GlTest::TearDown();
    }

    static std::vector<unsigned char> topLevel(const Texture& texture)
    {
        const CompressedLevels levels = readCompressedLevels(texture.getHandle());
        return levels.levels.empty() ? std::vector<unsigned char>() : levels.levels.front().blocks;
    }

    const fs::path languageFolder = fs::path(kTextureFolder) / kLanguage;
    std::unique_ptr<test::ScopedWorkingDirectory> cwd;
    ContactReportCallback report;
    PhysicsWorld physics;
    std::unique_ptr<Level> level;
};

TEST_F(EndScreenLanguage, SwitchesThePicturesTheLanguageHasAndKeepsTheOthers)
{
    const std::vector<unsigned char> englishGameOver = topLevel(*level->gameOverTexture);
    const std::vector<unsigned char> englishWin = topLevel(*level->winTexture);
    ASSERT_FALSE(englishGameOver.empty());
    ASSERT_NE(englishGameOver, englishWin);
    const std::shared_ptr<Texture> win = level->winTexture;

    level->showEndScreensIn(kLanguage);
    EXPECT_EQ(topLevel(*level->gameOverTexture), englishWin) << "the language's own game-over picture";
    EXPECT_EQ(level->winTexture, win) << "the win picture, which the language lacks, is not read again";

    level->showEndScreensIn("en");
    EXPECT_EQ(topLevel(*level->gameOverTexture), englishGameOver);
    EXPECT_EQ(level->winTexture, win);
}

}  // namespace
}  // namespace qel
