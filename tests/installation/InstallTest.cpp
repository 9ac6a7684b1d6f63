// The installed game: `cmake --install` into a temporary prefix puts the game, its data and
// what a desktop reads in their places, and the installed game plays when started from any
// folder, with the player's own settings over the shipped ones.
#include "InstalledGame.h"
#include "support/PlaySupport.h"
#include "support/TempDirectory.h"
#include "util/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace qel {
namespace {

using test::InstalledRun;
using test::TempDirectory;

std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG file's size from its header: width and height follow the signature and the IHDR tag.
std::pair<int, int> pngSize(const std::filesystem::path& file)
{
    const std::string bytes = contents(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    auto bigEndian = [&bytes](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {bigEndian(16), bigEndian(20)};
}

TEST(Install, PutsTheGameItsDataAndTheDesktopFilesInPlace)
{
    TempDirectory prefix;
    const test::CommandResult install = test::installInto(prefix.path());
    ASSERT_EQ(install.status, 0) << install.output;
    const std::filesystem::path& p = prefix.path();

    for (const char* file : {"bin/qel", "share/qel/assets/settings.ini", "share/qel/assets/shader/texture.vert",
                             "share/qel/assets/textures/cats.mp4", "share/qel/assets/fonts/atarian.ttf",
                             "share/qel/assets/sounds/engine-hum.wav", "share/qel/Objects/shipA_OBJ.obj",
                             "share/applications/qel.desktop", "share/metainfo/org.example.qel.metainfo.xml",
                             "share/man/man6/qel.6.gz", "share/doc/qel/copyright", "share/doc/qel/changelog.gz"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(p / file)) << file;
    }
    // The catalogues lie where the installed game looks for them.
    const std::filesystem::path catalogues = catalogueFolderFor(p / "bin/qel");
    for (const char* language : {"de", "fr", "es"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(catalogues / language / "LC_MESSAGES/qel.mo")) << catalogues << language;
    }
    for (int size : {48, 64, 128, 256}) {
        const std::string icon = "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/qel.png";
        EXPECT_EQ(pngSize(p / icon), std::make_pair(size, size)) << icon;
    }
    // Every licence of what is shipped: the game's own, the compiled-in libraries', the font's.
    const std::string copyright = contents(p / "share/doc/qel/copyright");
    for (const char* licence : {"License: Expat", "public-domain", "License: Apache-2.0", "atarian.ttf"}) {
        EXPECT_NE(copyright.find(licence), std::string::npos) << licence;
    }

    const test::CommandResult desktop = test::runCommand("desktop-file-validate '" + (p / "share/applications/qel.desktop").string() + "'");
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "");
    const test::CommandResult metainfo =
        test::runCommand("appstreamcli validate --no-net '" + (p / "share/metainfo/org.example.qel.metainfo.xml").string() + "'");
    EXPECT_EQ(metainfo.status, 0) << metainfo.output;

    const test::CommandResult version = test::runCommand("'" + (p / "bin/qel").string() + "' --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("qel ") + QEL_VERSION + "\n");
}

TEST(Install, TheInstalledGamePlaysFromAnyFolderWithThePlayersSettingsOverTheShipped)
{
    TempDirectory prefix;
    const test::CommandResult install = test::installInto(prefix.path());
    ASSERT_EQ(install.status, 0) << install.output;

    struct Case {
        std::optional<std::string> userSettings;
        const char* title;
    };
    const Case cases[] = {
        {std::nullopt, "Qel"},
        // Only the title: the size and everything else stay as shipped.
        {"[window]\ntitle = My Own Qel\n", "My Own Qel"},
    };
    for (const Case& c : cases) {
        const InstalledRun run = test::runFromElsewhere(prefix.path() / "bin/qel", c.userSettings);
        ASSERT_FALSE(run.window.empty()) << run.output;
        EXPECT_EQ(run.title, c.title);
        EXPECT_EQ(run.width, 800);
        EXPECT_EQ(run.height, 800);
        EXPECT_TRUE(run.soundDeviceOpened) << "the game never opened its sound device";
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);
    }
}

TEST(Install, APlayersSettingsFileThatCannotBeReadIsNamedOnceAndTheShippedSettingsStand)
{
    test::RunDirectoryCopy dir;
    TempDirectory config;
    const std::filesystem::path user = config.path() / "qel/settings.ini";
    std::filesystem::create_directories(user);  // a folder where the file should be
    test::GameProcess game(dir.path(), {"XDG_CONFIG_HOME=" + config.path().string()});
    const std::string window = game.waitForWindow(test::kStartTimeout);
    ASSERT_FALSE(window.empty()) << game.output();
    EXPECT_EQ(game.xClient("xdotool getwindowname " + window), "Qel\n");
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(test::kStartTimeout), 0);
    EXPECT_EQ(game.output(), "WARNING: " + user.string() + " cannot be read! Using the shipped settings instead.\n");
}

}  // namespace
}  // namespace qel
