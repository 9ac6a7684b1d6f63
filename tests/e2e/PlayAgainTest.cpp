// Playing again without relaunching, in the real game: R after a hit brings back five hearts,
// the ship at its start and the clock at zero.
#include "support/PlaySupport.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

// The run's clock in the top right corner of the 800 x 800 window.
const Region kRunClock{560, 0, 800, 80};
// Pixels of the clock's text: its digits and point take a few hundred.
constexpr int kClockTextPixels = 150;

// Waits until the ship stands still (two pictures in a row agree below the HUD) and returns the
// last picture.
std::optional<Screenshot> stillPicture(GameProcess& game, const std::string& name)
{
    std::optional<Screenshot> previous = game.capture();
    return waitForPicture(game, name, [&previous](const Screenshot& s) {
        const bool same = previous && s.differingPixels(*previous, kBelowTheHud, 24) < 50;
        previous = s;
        return same;
    }, kStartTimeout);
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
    const std::optional<Screenshot> hit =
        waitForPicture(game, "again-hit", [](const Screenshot& s) { return heartsShown(s) == 4; }, kStartTimeout);
    ASSERT_TRUE(hit.has_value());

    game.pressKey("r");
    ASSERT_TRUE(game.waitForOutput("New run\n", kStartTimeout)) << game.output();
    // The new run is pulled; free movement stops the ship within a frame or two of its start.
    game.pressKey("i");
    const std::optional<Screenshot> again = stillPicture(game, "again-new-run");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(heartsShown(*again), 5);
    EXPECT_GT(pixelsNear(*again, kRunClock, kHudTextColour), kClockTextPixels);
    const int fromStart = again->differingPixels(*start, kBelowTheHud, 40);
    const int hitFromStart = hit->differingPixels(*start, kBelowTheHud, 40);
    // Within a frame or two of the start the picture is the start's (0 differing pixels here);
    // at the hit it was far from it (about 95 000).
    EXPECT_LT(fromStart, hitFromStart / 10) << "the new run's picture is not the first run's start: " << fromStart
                                            << " pixels differ, " << hitFromStart << " at the hit";

    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
    EXPECT_EQ(occurrences(game.output(), "New run\n"), 1u);
}

}  // namespace
}  // namespace qel
