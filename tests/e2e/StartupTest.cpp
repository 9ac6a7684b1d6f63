// The real game under Xvfb: its window, Escape, and the fatal start-up failures.
#include "support/PlaySupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qel {
namespace {

using test::GameProcess;
using test::RunDirectoryCopy;
using test::Seconds;
using test::kStartTimeout;


// Runs the game once per settings file and compares the real window, asked through X tools, with
// what the file should produce. The game must then leave with exit code 0.
TEST(Startup, OpensTheWindowTheSettingsDescribeAndEscapeEndsTheGame)
{
    struct Case {
        const char* settings;
        int width;
        int height;
        const char* title;
    };
    // The second case pins down lenient parsing: 0x200 is read as hexadecimal 512, 300abc as its
    // leading number 300, and a fullscreen value that is no boolean still gives a 512 x 300
    // window.
    const Case cases[] = {
        {"", 800, 800, "Qel"},
        {"[window]\nwidth = 0x200\nheight = 300abc\ntitle = Meteor Run\nfullscreen = maybe\n", 512, 300,
         "Meteor Run"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's settings out of the next; the file must be
        // written before the game starts.
        RunDirectoryCopy dir;
        dir.writeFile("assets/settings.ini", c.settings);
        GameProcess game(dir.path());
        std::string window = game.waitForWindow(kStartTimeout);
        ASSERT_FALSE(window.empty()) << game.output();
        EXPECT_EQ(game.windowSize(), glm::ivec2(c.width, c.height));
        EXPECT_EQ(game.xClient("xdotool getwindowname " + window), std::string(c.title) + "\n");
        // The desktop matches the window to qel.desktop by its class, whatever the title.
        EXPECT_EQ(game.xClient("xprop -id " + window + " WM_CLASS"), "WM_CLASS(STRING) = \"qel\", \"qel\"\n");

        game.pressKey("Escape");
        EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
    }
}

// The warning speaks of defaults, yet the game still ends with code 1. Comparing the whole output
// also fixes the order of the two lines and rules out a third.
TEST(Startup, MissingSettingsFileEndsWithTheWarningAndTheError)
{
    RunDirectoryCopy dir;
    std::filesystem::remove(dir.path() / "assets/settings.ini");
    GameProcess game(dir.path());
    EXPECT_EQ(game.waitForExit(kStartTimeout), 1);
    EXPECT_EQ(game.output(),
              "WARNING: assets/settings.ini not found! Using defaults instead.\n"
              "ERROR: Failed to load 'settings.ini'\n");
}

TEST(Startup, FailuresOfTheWindowSystemAreFatal)
{
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        const char* message;
    };
    const Case cases[] = {
        {"no X server", {"DISPLAY="}, "ERROR: Failed to init GLFW\n"},
        // The driver then offers no 4.3 core context.
        {"OpenGL below 4.3", {"MESA_GL_VERSION_OVERRIDE=3.3"}, "ERROR: Failed to create window\n"},
    };
    for (const Case& c : cases) {
        RunDirectoryCopy dir;
        // The extra variables reach only this game process, so the cases do not affect each other.
        GameProcess game(dir.path(), c.environment);
        EXPECT_EQ(game.waitForExit(kStartTimeout), 1) << c.what;
        EXPECT_EQ(game.output(), c.message) << c.what;
    }
}

// Damages one shader per case, by removing it or by filling it with invalid GLSL, and expects exit
// code 1 with a message naming the file.
TEST(Startup, AMissingOrBrokenShaderFileIsFatal)
{
    struct Case {
        const char* file;
        const char* contents;  // nullptr: the file is removed
        const char* message;
    };
    const Case cases[] = {
        {"texture.frag", nullptr, "Couldn't open shader file: assets/shader/texture.frag\n"},
        {"normalTexture.vert", "#version 430 core\nvoid main() { not glsl }\n",
         "Failed to compile shader: normalTexture.vert\n"},
    };
    for (const Case& c : cases) {
        RunDirectoryCopy dir;
        const std::string shader = std::string("assets/shader/") + c.file;
        if (c.contents == nullptr) {
            std::filesystem::remove(dir.path() / shader);
        } else {
            dir.writeFile(shader, c.contents);
        }
        GameProcess game(dir.path());
        EXPECT_EQ(game.waitForExit(kStartTimeout), 1) << c.file;
        // Searches for the message instead of comparing the whole output, so other lines, such as
        // a compiler log, may surround it.
        EXPECT_NE(game.output().find(c.message), std::string::npos) << game.output();
    }
}

}  // namespace
}  // namespace qel
