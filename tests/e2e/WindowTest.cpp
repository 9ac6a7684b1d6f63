// The window's manners in the real game, on the test desktop's window manager: a window resized
// to another shape keeps the tube round and the HUD in its corners, and in a window as small as
// the game allows or a large one the HUD's parts stay inside it and apart; F11 and Alt+Enter switch to
// full screen and back to the window as it was; F12 saves the frame in the Pictures folder, or
// says why it could not, and play goes on.
#include "support/PlaySupport.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

namespace qel {
namespace {

using namespace test;

// The test desktop's one screen.
constexpr glm::ivec2 kScreen{1280, 1024};

// The tube's rings: cyan, bright or faint, on the wall's grey (whose channels lie within a few
// steps of each other).
bool isRingCyan(glm::ivec3 c)
{
    return c.b > c.r + 30 && c.g > c.r + 20;
}

// The distances from `centre`, along `step`, at which the tube's cyan rings cross the line
// (the middle of each run of ring pixels), out to the picture's edge.
std::vector<float> ringCrossings(const Screenshot& shot, glm::ivec2 centre, glm::ivec2 step)
{
    std::vector<float> crossings;
    int runStart = -1;
    for (int d = 0;; ++d) {
        const glm::ivec2 p = centre + step * d;
        const bool inside = p.x >= 0 && p.y >= 0 && p.x < shot.width() && p.y < shot.height();
        const bool cyan = inside && isRingCyan(shot.at(p.x, p.y));
        if (cyan && runStart < 0) {
            runStart = d;
        } else if (!cyan && runStart >= 0) {
            crossings.push_back(0.5f * static_cast<float>(runStart + d - 1));
            runStart = -1;
        }
        if (!inside) {
            return crossings;
        }
    }
}

// The crossing of `crossings` nearest to `distance`; a huge number when there is none.
float nearest(const std::vector<float>& crossings, float distance)
{
    float best = 1e9f;
    for (float c : crossings) {
        if (std::abs(c - distance) < std::abs(best - distance)) {
            best = c;
        }
    }
    return best;
}

TEST(Window, AResizedWindowKeepsTheTubeRoundAndTheHudInItsCorners)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    const std::optional<Screenshot> square = startStill(game, "window-square");
    ASSERT_TRUE(square.has_value()) << game.output();
    game.xClient("xdotool windowsize --sync " + game.windowId() + " 1200 700");
    // The picture fills the window: the scene reaches every edge (the tube's wall, or beyond
    // its mouth the sky and its stars: at this width the view passes the tube's entrance at the
    // sides), with no band of the clear colour where the frame was not drawn, and the clock
    // stands at the new top right corner.
    const Region newTopRight{1050, 0, 1200, 80};
    const auto fills = [&newTopRight](const Screenshot& s) {
        for (const Region edge : {Region{0, 100, 40, 600}, Region{1160, 100, 1200, 600}, Region{100, 90, 1100, 130},
                                  Region{100, 620, 1100, 660}}) {
            const int drawn = s.count(edge, [](glm::ivec3 c) { return c.r + c.g + c.b > 30; });
            const int area = (edge.right - edge.left) * (edge.bottom - edge.top);
            if (drawn < area / 100) {
                return false;
            }
        }
        return pixelsNear(s, newTopRight, kHudTextColour) > 150;
    };
    const std::optional<Screenshot> wide = waitForPicture(game, "window-wide", [&fills](const Screenshot& s) {
        return s.width() == 1200 && s.height() == 700 && fills(s);
    }, kStartTimeout);
    ASSERT_TRUE(wide.has_value()) << "the game's picture never filled the window at 1200 x 700";

    // The rings are circles: the outermost ring the vertical line through the middle crosses
    // lies as far out along the horizontal line, within 2 %, and so does the one inside it.
    const glm::ivec2 centre(600, 350);
    const std::vector<float> up = ringCrossings(*wide, centre, {0, -1});
    const std::vector<float> across = ringCrossings(*wide, centre, {1, 0});
    ASSERT_GE(up.size(), 2u) << "no tube rings above the middle";
    for (std::size_t ring = up.size() - 2; ring < up.size(); ++ring) {
        const float vertical = up[ring];
        const float horizontal = nearest(across, vertical);
        EXPECT_NEAR(horizontal / vertical, 1.0f, 0.02f) << "ring " << ring << ": " << vertical << " up, " << horizontal << " across";
    }
    // The hearts stay at the top left at their size: their pixels lie where they lay in the
    // square window (only their edges, blended with what lies behind, may differ).
    int heartPixels = 0;
    int moved = 0;
    for (int y = kHeartRow.top; y < kHeartRow.bottom; ++y) {
        for (int x = kHeartRow.left; x < kHeartRow.right; ++x) {
            const bool before = near(square->at(x, y), kHeartColour, 30);
            heartPixels += before ? 1 : 0;
            moved += before != near(wide->at(x, y), kHeartColour, 30) ? 1 : 0;
        }
    }
    EXPECT_GT(heartPixels, 5000);
    EXPECT_LT(moved, heartPixels / 20) << "the hearts moved or changed size";

    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
}

// Where the HUD's parts lie in a picture, told by their colours (pixels from the top-left
// corner; -1 where a part was not found).
struct HudInk {
    int heartsTop = -1, heartsBottom = -1, heartsLeft = -1, heartsRight = -1;
    int hearts = 0;                     // runs of heart colour across the row's middle
    int clockLeft = -1, clockRight = -1;  // text-coloured columns beside the hearts
    int taskTop = -1, taskLeft = -1, taskRight = -1;
    int rowsAboveTask = 0;              // rows of background between the task line and the text above it
    bool textAboveTask = false;         // the statistics, below the hearts
};

bool isHeart(glm::ivec3 c)
{
    return near(c, kHeartColour, 40);
}

bool isHudText(glm::ivec3 c)
{
    return near(c, kHudTextColour, 30);
}

HudInk hudInk(const Screenshot& shot)
{
    const int w = shot.width();
    const int h = shot.height();
    // A row or column holds a part when at least two of its pixels have the part's colour: a
    // stray pixel of the scene does not make one.
    const auto inRow = [&](int y, int left, int right, bool (*is)(glm::ivec3)) {
        return shot.count({left, y, right, y + 1}, [is](glm::ivec3 c) { return is(c); }) >= 2;
    };
    const auto inColumn = [&](int x, int top, int bottom, bool (*is)(glm::ivec3)) {
        return shot.count({x, top, x + 1, bottom}, [is](glm::ivec3 c) { return is(c); }) >= 2;
    };
    HudInk ink;
    for (int y = 0; y < h / 2; ++y) {
        if (inRow(y, 0, w, isHeart)) {
            ink.heartsTop = ink.heartsTop < 0 ? y : ink.heartsTop;
            ink.heartsBottom = y;
        }
    }
    if (ink.heartsTop < 0) {
        return ink;
    }
    const int top = ink.heartsTop;
    const int bottom = ink.heartsBottom + 1;
    for (int x = 0; x < w; ++x) {
        if (inColumn(x, top, bottom, isHeart)) {
            ink.heartsLeft = ink.heartsLeft < 0 ? x : ink.heartsLeft;
            ink.heartsRight = x;
        }
        if (inColumn(x, top, bottom, isHudText)) {
            ink.clockLeft = ink.clockLeft < 0 ? x : ink.clockLeft;
            ink.clockRight = x;
        }
    }
    const int middle = (top + bottom) / 2;
    bool inside = false;
    for (int x = 0; x < w; ++x) {
        const bool heart = isHeart(shot.at(x, middle));
        ink.hearts += heart && !inside ? 1 : 0;
        inside = heart;
    }
    // Up from the bottom edge: the task line's rows, the background above them, then the
    // statistics' last line.
    int y = h - 1;
    while (y > bottom && !inRow(y, 0, w, isHudText)) {
        --y;
    }
    const int taskBottom = y;
    while (y > bottom && inRow(y, 0, w, isHudText)) {
        --y;
    }
    ink.taskTop = y + 1;
    for (int x = 0; x < w; ++x) {
        if (inColumn(x, ink.taskTop, taskBottom + 1, isHudText)) {
            ink.taskLeft = ink.taskLeft < 0 ? x : ink.taskLeft;
            ink.taskRight = x;
        }
    }
    while (y > bottom && !inRow(y, 0, w, isHudText)) {
        --y;
        ++ink.rowsAboveTask;
    }
    ink.textAboveTask = y > bottom;
    return ink;
}

TEST(Window, InSmallAndLargeWindowsTheHudStaysInsideWithItsPartsApart)
{
    // A desktop larger than 1920 x 1080, so that a window of that size fits on it whole.
    VirtualDisplay desktop(2048, 1280);
    RunDirectoryCopy dir;
    GameProcess game(dir.path(), {"DISPLAY=" + desktop.name()});
    ASSERT_TRUE(startStill(game, "hud-start").has_value()) << game.output();
    game.pressKey("F2");
    ASSERT_TRUE(game.waitForOutput("Frame Time: on\n", kStartTimeout)) << game.output();

    for (const glm::ivec2 size : {glm::ivec2(320, 240), glm::ivec2(640, 480), glm::ivec2(1920, 1080)}) {
        const std::string name = "hud-" + std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(name);
        game.xClient("xdotool windowsize --sync " + game.windowId() + " " + std::to_string(size.x) + " " +
                     std::to_string(size.y));
        const std::optional<Screenshot> shot = waitForPicture(game, name, [size](const Screenshot& s) {
            if (s.width() != size.x || s.height() != size.y) {
                return false;
            }
            // Drawn for this size: the top row reaches the top right corner, not the corner of
            // the frame the window held before it grew.
            const HudInk ink = hudInk(s);
            return ink.hearts == 5 && ink.clockLeft >= 0 && ink.textAboveTask && ink.heartsTop < size.y / 10 &&
                   ink.clockRight > size.x - 40;
        }, kStartTimeout);
        ASSERT_TRUE(shot.has_value()) << "no picture of " << name << " with five hearts, the clock, the task line "
                                      << "and the statistics";
        const HudInk ink = hudInk(*shot);
        // The hearts in the top left corner, the clock in the top right, a column of background
        // between them.
        EXPECT_GT(ink.heartsTop, 0);
        EXPECT_GT(ink.heartsLeft, 0);
        EXPECT_GT(ink.clockLeft, ink.heartsRight + 2) << "the clock runs into the hearts";
        EXPECT_LT(ink.clockRight, size.x - 3);
        // The task line whole along the bottom, rows of background between it and the statistics.
        EXPECT_GT(ink.taskLeft, 0);
        EXPECT_LT(ink.taskRight, size.x - 3) << "the task line is cut off at the right edge";
        EXPECT_GE(ink.rowsAboveTask, 2) << "the statistics sit on the task line";
    }
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
}

// The window's top-left corner on the desktop, as the X server has it.
glm::ivec2 windowPosition(GameProcess& game)
{
    const std::string geometry = game.xClient("xdotool getwindowgeometry " + game.windowId());
    std::smatch found;
    if (!std::regex_search(geometry, found, std::regex("Position: (-?[0-9]+),(-?[0-9]+)"))) {
        ADD_FAILURE() << "no position in: " << geometry;
        return glm::ivec2(-1);
    }
    return {std::stoi(found[1]), std::stoi(found[2])};
}

// Waits until the window has `size` and the game's picture fills it: the hearts at the top left
// and the run's clock at the top right.
std::optional<Screenshot> pictureAtSize(GameProcess& game, const std::string& name, glm::ivec2 size)
{
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (game.windowSize() != size && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const Region topRight{size.x - 150, 0, size.x, 80};
    return waitForPicture(game, name, [size, topRight](const Screenshot& s) {
        return s.width() == size.x && s.height() == size.y && heartsShown(s) == 5 &&
               pixelsNear(s, topRight, kHudTextColour) > 150;
    }, kStartTimeout);
}

TEST(Window, F11AndAltEnterSwitchToFullScreenAndBackToTheWindowAsItWas)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    ASSERT_TRUE(startStill(game, "window-before-full-screen").has_value()) << game.output();
    const glm::ivec2 place = windowPosition(game);
    const std::pair<const char*, const char*> switches[] = {{"F11", "F11"}, {"alt+Return", "alt-enter"}};
    int lines = 0;
    for (const auto& [keys, name] : switches) {
        SCOPED_TRACE(keys);
        game.pressKey(keys);
        ASSERT_TRUE(waitForOccurrences(game, "Fullscreen: on\n", ++lines, kStartTimeout)) << game.output();
        EXPECT_TRUE(pictureAtSize(game, std::string("window-full-screen-") + name, kScreen).has_value())
            << "the window does not cover the screen with the game's picture";
        game.pressKey(keys);
        ASSERT_TRUE(waitForOccurrences(game, "Fullscreen: off\n", lines, kStartTimeout)) << game.output();
        EXPECT_TRUE(pictureAtSize(game, std::string("window-back-") + name, {800, 800}).has_value())
            << "the window did not come back at 800 x 800";
        EXPECT_EQ(windowPosition(game), place) << "the window did not come back to its place";
    }
    EXPECT_EQ(occurrences(game.output(), "New run"), 0u) << "Alt+Enter's Enter began a new run";
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
}

// A desktop whose user-dirs.dirs names the Pictures folder `$HOME/Shots`.
struct PicturesDesktop {
    explicit PicturesDesktop(RunDirectoryCopy& dir) : home(dir.path() / "home"), config(dir.path() / "config")
    {
        std::filesystem::create_directories(home);
        dir.writeFile("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Shots\"\n");
    }
    std::vector<std::string> environment() const
    {
        return {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + config.string()};
    }
    std::filesystem::path home;
    std::filesystem::path config;
};

// The start, still and paused: a picture that stays as it is.
std::optional<Screenshot> pausedStart(GameProcess& game, const std::string& name)
{
    if (!startStill(game, name + "-start")) {
        return std::nullopt;
    }
    game.pressKey("space");
    if (!game.waitForOutput("Pause: on\n", kStartTimeout)) {
        return std::nullopt;
    }
    std::optional<Screenshot> previous;
    return waitForPicture(game, name, [&previous](const Screenshot& s) {
        const bool same = previous && s.differingPixels(*previous, s.whole(), 0) == 0;
        previous = s;
        return same;
    }, kStartTimeout);
}

TEST(Window, F12SavesTheFrameAsThePlayerSeesItInThePicturesFolder)
{
    RunDirectoryCopy dir;
    const PicturesDesktop desktop(dir);
    GameProcess game(dir.path(), desktop.environment());
    const std::optional<Screenshot> seen = pausedStart(game, "window-screenshot-seen");
    ASSERT_TRUE(seen.has_value()) << game.output();
    game.pressKey("F12");
    ASSERT_TRUE(game.waitForOutput("Screenshot saved: ", kStartTimeout)) << game.output();
    const std::optional<std::filesystem::path> shot = waitForSavedScreenshot(game);
    ASSERT_TRUE(shot.has_value()) << game.output();
    const std::filesystem::path file = *shot;
    EXPECT_EQ(file.parent_path(), desktop.home / "Shots/Qel");
    // The file as a window dump, to read it as the window's pictures are read.
    const std::optional<Screenshot> saved = Screenshot::fromXwd(commandOutput("convert 'png:" + file.string() + "' xwd:-"));
    ASSERT_TRUE(saved.has_value()) << "not a picture: " << file;
    EXPECT_EQ(saved->width(), 800);
    EXPECT_EQ(saved->height(), 800);
    // The frame as the player sees it, HUD and all: the grab of the window and the file agree.
    EXPECT_LT(saved->differingPixels(*seen, seen->whole(), 8), 100);
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
}

TEST(Window, APicturesFolderThatCannotBeWrittenIsSaidAndPlayGoesOn)
{
    RunDirectoryCopy dir;
    const PicturesDesktop desktop(dir);
    // The tests run as root, which may write anywhere: a file stands where the folder should be.
    dir.writeFile("home/Shots", "not a folder\n");
    GameProcess game(dir.path(), desktop.environment());
    const std::optional<Screenshot> paused = pausedStart(game, "window-screenshot-refused");
    ASSERT_TRUE(paused.has_value()) << game.output();
    game.pressKey("F12");
    ASSERT_TRUE(game.waitForOutput("Screenshot not saved: ", kStartTimeout)) << game.output();
    EXPECT_TRUE(std::regex_search(game.output(),
                                  std::regex("Screenshot not saved: .*/Shots/Qel/qel-[0-9]{8}-[0-9]{6}\\.png: .+\n")))
        << game.output();
    // Play goes on: the pause ends and the ship flies when pushed.
    game.pressKey("space");
    ASSERT_TRUE(game.waitForOutput("Pause: off\n", kStartTimeout)) << game.output();
    EXPECT_TRUE(hold(game, "w", 0.3)) << "the game stood still after the failed screenshot";
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
}

}  // namespace
}  // namespace qel
