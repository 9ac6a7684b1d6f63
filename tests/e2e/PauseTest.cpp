// The real game on a desktop with a window manager: it plays from the start, pauses while the
// player looks at another window, while it is iconified and on Space, and plays on without a
// jump afterwards.
#include "support/PlaySupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qel {
namespace {

using namespace test;

// Where the "Paused" line stands in the 800 x 800 window: large, across the middle.
const Region kPausedLine{220, 340, 580, 460};
constexpr int kPausedLinePixels = 1500;
// How long a paused game is watched for anything it should not do: turn, move or work.
constexpr double kPausedWatch = 2.0;
// A paused game waits for the window system: well under a tenth of a core, measured over the
// watch (a running game here keeps a core busy).
constexpr double kPausedProcessorShare = 0.1;
// Two pictures of the pulled flight a moment apart differ in at least this many pixels.
constexpr int kMovingPixels = 2000;
// The view after a pause lies where it lay before it: the pulled flight moves it forward, which
// shifts the best match by a few pixels at most; a turn by the pointer's way to another window
// shifts it by a hundred or more.
constexpr int kNoJump = 20;

bool showsPausedLine(const Screenshot& shot)
{
    return pixelsNear(shot, kPausedLine, kHudTextColour) > kPausedLinePixels;
}

// Another program's window on the game's desktop, closed when the object goes.
class OtherWindow {
public:
    OtherWindow(const std::string& display, const char* program) : pid_(fork())
    {
        if (pid_ == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            execlp(program, program, "-geometry", "200x200+1050+50", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~OtherWindow()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

private:
    pid_t pid_;
};

// Processor seconds the game uses over the watch, as a share of one core.
double processorShareOverTheWatch(GameProcess& game)
{
    const double before = game.processorSeconds();
    std::this_thread::sleep_for(Seconds(kPausedWatch));
    return (game.processorSeconds() - before) / kPausedWatch;
}

// Waits until the pulled flight runs again: no "Paused" line, and the picture moves on from
// `before` without turning.
void expectPlayGoesOnWithoutAJump(GameProcess& game, const Screenshot& before, const std::string& name)
{
    // A window just mapped again shows nothing of the game until its next frame: the hearts
    // tell a frame of the game.
    const std::optional<Screenshot> after = waitForPicture(game, name, [&](const Screenshot& s) {
        return heartsShown(s) > 0 && !showsPausedLine(s) && s.differingPixels(before, kBelowTheHud, 24) > kMovingPixels;
    }, kStartTimeout);
    ASSERT_TRUE(after.has_value()) << "play did not go on (" << name << ")";
    EXPECT_LE(std::abs(horizontalShift(before, *after, kBelowTheHud, 160)), kNoJump) << "the view turned (" << name << ")";
    EXPECT_LE(std::abs(verticalShift(before, *after, kBelowTheHud, 160)), kNoJump) << "the view turned (" << name << ")";
}

TEST(Pause, LookingAwayIconifyingOrSpacePausesTheGameAndSpaceGoesOnFromTheMenu)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    const std::optional<Screenshot> first = waitForFirstFrame(game, "pause-start");
    ASSERT_TRUE(first.has_value()) << game.output();
    // A window that opens with the focus plays at once: the game asks the window system
    // whether it has the focus rather than waiting to be told.
    expectPlayGoesOnWithoutAJump(game, *first, "pause-start-plays");

    // Another window takes the focus, and the pointer rests on it.
    const OtherWindow logo(game.displayName(), "xlogo");
    const std::string found = game.xClient("xdotool search --sync --onlyvisible --class xlogo");
    const std::string logoId = found.substr(0, found.find('\n'));
    ASSERT_FALSE(logoId.empty());
    game.xClient("xdotool windowactivate --sync " + logoId + " mousemove --window " + logoId + " 100 100");
    const std::optional<Screenshot> unfocused = waitForPicture(game, "pause-unfocused", showsPausedLine, kStartTimeout);
    ASSERT_TRUE(unfocused.has_value()) << "no \"Paused\" line without the focus";
    EXPECT_LT(processorShareOverTheWatch(game), kPausedProcessorShare) << "without the focus";
    const std::optional<Screenshot> watched = game.capture();
    ASSERT_TRUE(watched.has_value());
    EXPECT_LT(watched->differingPixels(*unfocused, watched->whole(), 24), 50) << "the game moved without the focus";

    // The focus comes back to the pause menu, which keeps the game paused until the player goes
    // on: the click that brings the focus back cannot resume play under the pointer.
    game.focus();
    EXPECT_LT(processorShareOverTheWatch(game), kPausedProcessorShare) << "refocused, the menu waits";
    const std::optional<Screenshot> refocused = game.capture();
    ASSERT_TRUE(refocused.has_value());
    EXPECT_TRUE(showsPausedLine(*refocused)) << "the pause menu left after the focus came back";
    const auto goOn = [&game](std::size_t times, const Screenshot& from, const std::string& name) {
        game.pressKey("space");
        ASSERT_TRUE(waitForOccurrences(game, "Pause: off\n", times, kStartTimeout)) << game.output();
        expectPlayGoesOnWithoutAJump(game, from, name);
    };
    goOn(1, *refocused, "pause-refocused");

    // The window is iconified, then restored: paused the same way.
    const std::optional<Screenshot> beforeIconified = game.capture();
    ASSERT_TRUE(beforeIconified.has_value());
    game.xClient("xdotool windowminimize --sync " + game.windowId());
    EXPECT_LT(processorShareOverTheWatch(game), kPausedProcessorShare) << "iconified";
    game.xClient("xdotool windowactivate --sync " + game.windowId());
    goOn(2, *beforeIconified, "pause-restored");

    // Space pauses, and again goes on.
    game.pressKey("space");
    ASSERT_TRUE(game.waitForOutput("Pause: on\n", kStartTimeout)) << game.output();
    const std::optional<Screenshot> spacePaused = waitForPicture(game, "pause-space", showsPausedLine, kStartTimeout);
    ASSERT_TRUE(spacePaused.has_value()) << "no \"Paused\" line after Space";
    EXPECT_LT(processorShareOverTheWatch(game), kPausedProcessorShare) << "paused by Space";
    goOn(3, *spacePaused, "pause-space-off");

    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
}

}  // namespace
}  // namespace qel
