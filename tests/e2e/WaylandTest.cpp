// The real game on a headless Wayland desktop (sway): it starts natively there and draws, takes
// its app id, pauses while hidden on another workspace and still answers the compositor then,
// goes full screen and back on F11, saves a screenshot on F12 and ends with 0 on Escape. Skipped
// where the desktop's programs or a GLFW that runs on Wayland are missing.
#include "support/PlaySupport.h"
#include "support/WaylandDesktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace qel {
namespace {

using namespace test;

constexpr const char* kAppId = "qel";
// A paused game waits for the window system: well under a tenth of a core over the watch.
constexpr double kPausedWatch = 2.0;
constexpr double kPausedProcessorShare = 0.1;
// Two pictures of the pulled flight a moment apart differ in at least this many pixels.
constexpr int kMovingPixels = 2000;
const Region kWholeOutput{0, 0, WaylandDesktop::kWidth, WaylandDesktop::kHeight};

class Wayland : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = WaylandDesktop::unavailable();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
    }
};

// Asks `test` of the game's window as the compositor has it until it holds; false after
// `timeout`.
bool waitForWindowState(const WaylandDesktop& desktop, const std::function<bool(const SwayWindow&)>& test,
                        Seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<SwayWindow> window = desktop.window(kAppId);
        if (window && test(*window)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Pictures of the output until one passes `test` (the first that does is saved as `name`);
// nothing after `timeout`.
std::optional<Screenshot> waitForOutputPicture(const WaylandDesktop& desktop, const std::string& name,
                                               const std::function<bool(const Screenshot&)>& test, Seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<Screenshot> shot = desktop.capture();
        if (shot && shot->width() == WaylandDesktop::kWidth && shot->height() == WaylandDesktop::kHeight &&
            test(*shot)) {
            shot->savePng(shotFile(name + ".png"));
            return shot;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

// The game's first frame on the output: the level behind a full row of hearts.
std::optional<Screenshot> waitForFirstOutputFrame(const WaylandDesktop& desktop, const std::string& name)
{
    return waitForOutputPicture(desktop, name, [](const Screenshot& s) { return heartsShown(s) == 5; },
                                kStartTimeout);
}

// True once a picture shows the flight moving on from `before`.
bool playGoesOn(const WaylandDesktop& desktop, const Screenshot& before, const std::string& name)
{
    return waitForOutputPicture(desktop, name, [&](const Screenshot& s) {
        return heartsShown(s) > 0 && s.differingPixels(before, kWholeOutput, 24) > kMovingPixels;
    }, kStartTimeout).has_value();
}

// The width and height a PNG file's header states; (0, 0) when it is not a PNG.
glm::ivec2 pngSize(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N') {
        return {0, 0};
    }
    auto bigEndian = [&header](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {bigEndian(16), bigEndian(20)};
}

TEST_F(Wayland, StartsNativelyUnderItsAppIdDrawsAndTakesF11F12AndEscape)
{
    const WaylandDesktop desktop;
    RunDirectoryCopy dir;
    std::vector<std::string> environment = desktop.gameEnvironment();
    // F12's pictures go to the player's pictures folder (or, without one, their data folder):
    // inside the test's folder.
    environment.push_back("HOME=" + dir.path().string());
    GameProcess game(dir.path(), environment);

    ASSERT_TRUE(waitForWindowState(desktop, [](const SwayWindow&) { return true; }, kStartTimeout))
        << "no window with the app id " << kAppId << ": " << game.howItEnded() << "\n" << game.output();
    const std::optional<Screenshot> first = waitForFirstOutputFrame(desktop, "wayland-start");
    ASSERT_TRUE(first.has_value()) << "no frame of the game on the output\n" << game.output();
    // The compositor gave the new window the keyboard (the desktop holds one), so play runs.
    EXPECT_TRUE(desktop.window(kAppId)->focused);
    EXPECT_TRUE(playGoesOn(desktop, *first, "wayland-playing")) << "the flight does not move";

    // Full screen and back, as the compositor has the window, not only as the game says.
    desktop.pressKey("F11");
    ASSERT_TRUE(game.waitForOutput("Fullscreen: on\n", kStartTimeout)) << game.output();
    EXPECT_TRUE(waitForWindowState(desktop, [](const SwayWindow& w) { return w.fullscreen; }, kStartTimeout));
    EXPECT_EQ(desktop.window(kAppId)->size, glm::ivec2(WaylandDesktop::kWidth, WaylandDesktop::kHeight));
    desktop.pressKey("F11");
    ASSERT_TRUE(game.waitForOutput("Fullscreen: off\n", kStartTimeout)) << game.output();
    EXPECT_TRUE(waitForWindowState(desktop, [](const SwayWindow& w) { return !w.fullscreen; }, kStartTimeout));

    // The frame the game reads back for F12 is the one it draws on Wayland too.
    desktop.pressKey("F12");
    const std::optional<std::filesystem::path> shot = waitForSavedScreenshot(game);
    ASSERT_TRUE(shot.has_value()) << game.output();
    const std::filesystem::path file = *shot;
    EXPECT_EQ(file.string().rfind(dir.path().string(), 0), 0u) << file << " is not the test's";
    EXPECT_EQ(pngSize(file), glm::ivec2(WaylandDesktop::kWidth, WaylandDesktop::kHeight)) << file;

    desktop.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.howItEnded() << "\n" << game.output();
    EXPECT_EQ(game.output().find("ERROR"), std::string::npos) << game.output();
}

TEST_F(Wayland, HiddenOnAnotherWorkspaceTheGamePausesAndStillAnswersTheCompositor)
{
    const WaylandDesktop desktop;
    RunDirectoryCopy dir;
    GameProcess game(dir.path(), desktop.gameEnvironment());
    const std::optional<Screenshot> first = waitForFirstOutputFrame(desktop, "wayland-hidden-start");
    ASSERT_TRUE(first.has_value()) << "no frame of the game on the output\n" << game.output();
    ASSERT_TRUE(playGoesOn(desktop, *first, "wayland-hidden-playing")) << "the flight does not move";

    // Another workspace: the window loses the keyboard and is no longer shown. Wayland says
    // nothing of iconifying; the lost focus pauses the game, which then sits still.
    desktop.swaymsg("workspace 2");
    ASSERT_TRUE(waitForWindowState(desktop, [](const SwayWindow& w) { return !w.visible && !w.focused; },
                                   kStartTimeout));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double before = game.processorSeconds();
    std::this_thread::sleep_for(Seconds(kPausedWatch));
    EXPECT_LT((game.processorSeconds() - before) / kPausedWatch, kPausedProcessorShare);

    // Back: the focus returns to the pause menu, which keeps the game paused until the player
    // goes on (Space), so that a click that brings the focus back cannot resume it unseen.
    desktop.swaymsg("workspace 1");
    const std::optional<Screenshot> back = waitForOutputPicture(desktop, "wayland-back",
        [](const Screenshot& s) { return heartsShown(s) > 0; }, kStartTimeout);
    ASSERT_TRUE(back.has_value()) << game.output();
    desktop.pressKey("space");
    ASSERT_TRUE(game.waitForOutput("Pause: off\n", kStartTimeout)) << game.output();
    EXPECT_TRUE(playGoesOn(desktop, *back, "wayland-back-playing")) << "play did not go on";

    // Hidden again, the game still answers: the compositor asks it to close, and it ends as a
    // closed window does. A swap that waits for a hidden window's next frame to be shown does
    // not return, and a game that swapped a frame of play that way just as the window went
    // would hang here.
    desktop.swaymsg("workspace 2");
    ASSERT_TRUE(waitForWindowState(desktop, [](const SwayWindow& w) { return !w.visible; }, kStartTimeout));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    desktop.swaymsg("'[app_id=\"qel\"]' kill");
    EXPECT_EQ(game.waitForExit(Seconds(20)), 0) << game.howItEnded() << "\n" << game.output();
}

}  // namespace
}  // namespace qel
