// The ghost of the best run in the real game: a ghost file in the player's data folder shows the
// best run's ship see-through where it stood; F7 takes it away, and `ghost = false` shows none.
#include "records/GhostFile.h"
#include "records/RecordsFolder.h"
#include "support/PlaySupport.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

// The fixture's ghost: a ship standing still just ahead of the start, low on the left, facing
// into the tube as the player's does.
constexpr glm::vec3 kGhostPlace{-0.9f, -0.6f, 51.0f};
// Where it shows in the 800 x 800 start view (clear of the meteors), and how many of the
// region's pixels it changes at the least.
const Region kGhostInView{40, 500, 360, 700};
constexpr int kGhostPixels = 1500;

Ghost standingGhost()
{
    Ghost ghost;
    ghost.playerName = "Ada";
    ghost.milliseconds = 20000;
    // The start's orientation: a quarter turn about +Y, so that its nose (+X) points down -Z.
    const glm::quat intoTheTube = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    ghost.poses = {{0.0f, kGhostPlace, intoTheTube}, {20.0f, kGhostPlace, intoTheTube}};
    return ghost;
}

// The start view of a still ship, paused at once so that nothing moves (the pause's line
// stands across the middle, away from the ghost).
Screenshot pausedStartView(GameProcess& game, const std::string& name)
{
    EXPECT_TRUE(startStill(game, name + "-start").has_value()) << game.output();
    game.pressKey("space");
    EXPECT_TRUE(game.waitForOutput("Pause: on\n", kStartTimeout)) << game.output();
    std::optional<Screenshot> previous;
    const std::optional<Screenshot> shot = waitForPicture(game, name, [&previous](const Screenshot& s) {
        const bool same = previous && s.differingPixels(*previous, s.whole(), 8) == 0;
        previous = s;
        return same;
    }, kStartTimeout);
    EXPECT_TRUE(shot.has_value());
    return shot.value_or(Screenshot());
}

void quit(GameProcess& game)
{
    game.pressKey("Escape");
    EXPECT_EQ(game.waitForExit(kStartTimeout), 0) << game.output();
}

TEST(Ghost, TheBestRunsShipShowsWhereItStoodUntilF7OrTheSettingTakeItAway)
{
    RunDirectoryCopy dir;
    const std::filesystem::path data = dir.path() / "player-data";
    ASSERT_TRUE(saveGhost(data / "qel", standingGhost()).saved);

    Screenshot shown;
    Screenshot hidden;
    {
        GameProcess game(dir.path(), {"XDG_DATA_HOME=" + data.string()});
        shown = pausedStartView(game, "ghost-shown");
        // F7 while paused: the picture is drawn again, without the ghost.
        game.pressKey("F7");
        ASSERT_TRUE(game.waitForOutput("Ghost: off\n", kStartTimeout)) << game.output();
        const std::optional<Screenshot> off = waitForPicture(game, "ghost-off", [&shown](const Screenshot& s) {
            return s.differingPixels(shown, kGhostInView, 24) > kGhostPixels;
        }, kStartTimeout);
        ASSERT_TRUE(off.has_value()) << "F7 did not take the ghost away";
        hidden = *off;
        EXPECT_LT(hidden.differingPixels(shown, kBelowTheHud, 24) - hidden.differingPixels(shown, kGhostInView, 24),
                  kGhostPixels / 10)
            << "F7 changed the picture elsewhere than where the ghost stood";
        quit(game);
    }
    dir.writeFile("assets/settings.ini", "[play]\nghost = false\n");
    GameProcess game(dir.path(), {"XDG_DATA_HOME=" + data.string()});
    const Screenshot none = pausedStartView(game, "ghost-setting-off");
    EXPECT_GT(none.differingPixels(shown, kGhostInView, 24), kGhostPixels) << "ghost = false shows the ghost";
    EXPECT_LT(none.differingPixels(hidden, kGhostInView, 24), kGhostPixels / 10) << "ghost = false shows something";
    quit(game);
}

}  // namespace
}  // namespace qel
