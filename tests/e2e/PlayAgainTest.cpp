// Playing again without relaunching, in the real game: a win's time is kept and shown, Enter
// on the win screen starts the next run as the game starts, a second win ranks beside the
// first, and left alone the game ends by itself; R after a hit brings back five hearts, the
// ship at its start and the clock at zero.
#include "effects/Hud.h"
#include "support/PlaySupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qel {
namespace {

using namespace test;

// The run's clock in the top right corner of the 800 x 800 window.
const Region kRunClock{560, 0, 800, 80};
// Pixels of the clock's text: its digits and point take a few hundred.
constexpr int kClockTextPixels = 150;
// The clock's first figure, its whole seconds while they are fewer than ten: the figures are
// all as wide, so it stands in the same place whatever the hundredths say.
const Region kClockFirstFigure{672, 12, 700, 72};
// Pixels of that figure that may differ between two pictures showing the same figure: its
// edges over a scene that is not quite the same.
constexpr int kSameFigure = 40;

// The window's rows (from its top) that the end picture's rows at shares `top` and `bottom` of
// its height fall on, across the middle of the 800 x 800 window.
Region endPictureRegion(float top, float bottom)
{
    const glm::vec2 rows = endPictureRows({800, 800}, top, bottom);
    return {150, 800 - static_cast<int>(rows.y), 650, 800 - static_cast<int>(rows.x)};
}

// The win screen's band of lines: a first win is a new best, so four lines.
Region winBand()
{
    const glm::vec4 band = endScreenLayout({800, 800}, 4, kWinPictureRoom).band;
    return {0, 800 - static_cast<int>(band.w), 800, 800 - static_cast<int>(band.y)};
}
const glm::ivec3 kHintColour(217, 217, 217);
// "The cats are saved!" under the win picture's cat, as tools/src/EndScreens.cpp paints it (rows
// of the 512-row picture), and its white letters as the end screen's light shows them.
const Region kWinSubtitle = endPictureRegion(423.0f / 512, 456.0f / 512);
const glm::ivec3 kSubtitleColour(128, 128, 128);
// The subtitle's letters take a few thousand pixels; under the band they would be darker.
constexpr int kSubtitlePixels = 1000;
// Pixels of a line of text in the band: a few thousand.
constexpr int kBandLinePixels = 1000;
// How far a picture of a new run's start, the ship held there, may differ from the first run's
// start: only Meteor10, drifting along the tube, stands elsewhere (some thousands of pixels); a
// ship that did not go back to the start differs by 90 000 or more.
constexpr int kStartAgrees = 30000;

// The lines of the times file after its first ("qel-times 1"): one a win, best first.
std::vector<std::string> timesLines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    if (lines.empty() || lines.front() != "qel-times 1") {
        ADD_FAILURE() << file << " is no times file";
        return {};
    }
    return {lines.begin() + 1, lines.end()};
}

long millisecondsOf(const std::string& timesLine)
{
    return std::stol(timesLine);
}

// Waits for the win screen with the records' answer on it (the place and the best time come a
// moment after the time, once the times file is written) and returns it.
std::optional<Screenshot> winScreen(GameProcess& game, const std::string& name)
{
    return waitForPicture(game, name, [](const Screenshot& s) {
        return showsWinScreen(s) && pixelsNear(s, winBand(), kHudTextColour) > 2 * kBandLinePixels;
    }, kEndScreenTimeout);
}

// Begins a new run with `key`, S held against the pull so that the new run's ship stays where
// the run starts it, and returns the new run's first picture with five hearts; nothing when no
// `New run` or no five hearts came.
std::optional<Screenshot> newRunHeldAtTheStart(GameProcess& game, const std::string& key, const std::string& name)
{
    game.keyDown("s");
    game.pressKey(key);
    std::optional<Screenshot> again;
    if (game.waitForOutput("New run\n", kStartTimeout)) {
        // Lives never come back within a run: five hearts after fewer are the new run's.
        again = waitForPicture(game, name, [](const Screenshot& s) { return heartsShown(s) == 5; }, kStartTimeout);
    }
    game.keyUp("s");
    return again;
}

TEST(PlayAgain, AWinIsKeptAndShownEnterPlaysAgainFromTheStartAndLeftAloneTheGameEnds)
{
    RunDirectoryCopy dir;
    dir.writeFile("assets/settings.ini", "[play]\nghost = false\n");
    const std::filesystem::path home = dir.path() / "home";
    const std::filesystem::path data = dir.path() / "data";
    GameProcess game(dir.path(), {"HOME=" + home.string(), "XDG_DATA_HOME=" + data.string()});
    const std::filesystem::path times = data / "qel/times.txt";

    // The first run's start, the ship held there by S against the pull until the picture is
    // taken: a new run's start is compared with it.
    ASSERT_FALSE(game.waitForWindow(kStartTimeout).empty()) << game.output();
    game.keyDown("s");
    const std::optional<Screenshot> first = waitForFirstFrame(game, "again-first");
    game.keyUp("s");
    ASSERT_TRUE(first.has_value()) << game.output();

    // Left alone, the pulled ship wins.
    ASSERT_TRUE(waitForOccurrences(game, "Run time: ", 1, kPlayTimeout)) << game.output();
    ASSERT_EQ(occurrences(game.output(), "Spaceship entered Goal\n"), 1u) << "the pulled ship must win: " << game.output();
    const std::optional<Screenshot> won = winScreen(game, "again-won");
    ASSERT_TRUE(won.has_value()) << "no win screen with the time, the place and the best time: " << game.output();
    EXPECT_GT(pixelsNear(*won, winBand(), kHudTextColour), 2 * kBandLinePixels) << "the time, place and best time";
    EXPECT_GT(pixelsNear(*won, winBand(), kHintColour, 20), kBandLinePixels) << "the hint";
    // The picture's own words read as they were painted: no band over its subtitle.
    EXPECT_GT(pixelsNear(*won, kWinSubtitle, kSubtitleColour, 25), kSubtitlePixels) << "the band covers the subtitle";
    ASSERT_EQ(timesLines(times).size(), 1u);

    const std::optional<Screenshot> again = newRunHeldAtTheStart(game, "Return", "again-new-run");
    ASSERT_TRUE(again.has_value()) << "no new run with five hearts after Enter: " << game.output();
    EXPECT_GT(pixelsNear(*again, kRunClock, kHudTextColour), kClockTextPixels);
    EXPECT_LT(again->differingPixels(*first, kBelowTheHud, 40), kStartAgrees)
        << "the new run does not start where the first did";

    // The second win, then nothing: the win screen runs out and the game ends.
    ASSERT_TRUE(waitForOccurrences(game, "Run time: ", 2, kPlayTimeout)) << game.output();
    ASSERT_EQ(occurrences(game.output(), "Spaceship entered Goal\n"), 2u) << game.output();
    EXPECT_EQ(game.waitForExit(kPlayTimeout), 0) << game.output();
    const std::vector<std::string> kept = timesLines(times);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_LE(millisecondsOf(kept[0]), millisecondsOf(kept[1])) << "best first";
}

TEST(PlayAgain, RAfterAHitBringsBackFiveHeartsTheStartAndTheClockAtZero)
{
    RunDirectoryCopy dir;
    GameProcess game(dir.path());
    const std::optional<Screenshot> start = startStill(game, "again-start");
    ASSERT_TRUE(start.has_value()) << game.output();
    EXPECT_GT(pixelsNear(*start, kRunClock, kHudTextColour), kClockTextPixels) << "the clock shows from the start";

    // Pulled into Meteor10, which drifts towards the start.
    game.pressKey("p");
    ASSERT_TRUE(waitForOccurrences(game, "Spaceship collided with: ", 1, kPlayTimeout)) << game.output();
    // The run goes on after the hit: its picture is taken once the clock's whole seconds have
    // left the start's figure, so that the new run's clock can be seen to go back.
    const std::optional<Screenshot> hit = waitForPicture(game, "again-hit", [&start](const Screenshot& s) {
        const int hearts = heartsShown(s);
        return hearts > 0 && hearts < 5 && s.differingPixels(*start, kClockFirstFigure, 60) > 3 * kSameFigure;
    }, kStartTimeout);
    ASSERT_TRUE(hit.has_value()) << "no picture with a heart lost and the clock past its first second";

    const std::optional<Screenshot> again = newRunHeldAtTheStart(game, "r", "again-new-run");
    ASSERT_TRUE(again.has_value()) << "no new run with five hearts after R: " << game.output();
    // The clock shows the fresh start's whole seconds again, which the hit's picture did not.
    EXPECT_LT(again->differingPixels(*start, kClockFirstFigure, 60), kSameFigure)
        << "the clock did not go back to zero";
    const int fromStart = again->differingPixels(*start, kBelowTheHud, 40);
    const int hitFromStart = hit->differingPixels(*start, kBelowTheHud, 40);
    EXPECT_LT(fromStart, kStartAgrees) << "the new run's picture is not the first run's start: " << fromStart
                                       << " pixels differ, " << hitFromStart << " at the hit";
    EXPECT_GT(hitFromStart, 2 * kStartAgrees) << "the hit came too close to the start to tell";

    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
    EXPECT_EQ(occurrences(game.output(), "New run\n"), 1u);
}

}  // namespace
}  // namespace qel
