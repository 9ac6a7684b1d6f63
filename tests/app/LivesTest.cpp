// Lives and the end of the game: hits taken from the physics report's count, one at a time.
#include "app/Lives.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(Lives, EachGrowthOfTheHitCountCostsLivesOnce)
{
    struct Step {
        int hitCount;
        const char* lastName;
        bool newHit;
        const char* expectedName;
        int livesAfter;
    };
    const Step steps[] = {
        {0, nullptr, false, "", 5},
        {1, "Meteor3", true, "Meteor3", 4},
        {1, "Meteor3", false, "", 4},  // the same count again: already handled
        {3, "Meteor7", true, "Meteor7", 2},  // two hits between frames: lives follow the count
        {4, nullptr, true, "", 1},     // a body without a name still costs a life
        {5, "Spaceship", true, "Spaceship", 0},
        {6, "Meteor1", true, "Meteor1", -1},
    };
    Lives lives;
    for (const Step& s : steps) {
        const auto hit = lives.takeNewHit(s.hitCount, s.lastName);
        ASSERT_EQ(hit.has_value(), s.newHit) << s.hitCount;
        if (hit) {
            EXPECT_EQ(hit->name, s.expectedName);
        }
        EXPECT_EQ(lives.remaining(), s.livesAfter) << s.hitCount;
    }
}

TEST(Lives, EndingsTable)
{
    struct Case {
        int lives;
        bool goal;
        bool over;
        Ending ending;
    };
    const Case cases[] = {
        {5, false, false, Ending::Closed},
        {1, false, false, Ending::Closed},
        {1, true, true, Ending::Won},
        {0, false, true, Ending::Lost},
        {0, true, true, Ending::Lost},  // losing the last life wins over the goal
        {-1, false, true, Ending::Lost},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gameIsOver(c.lives, c.goal), c.over) << c.lives << c.goal;
        EXPECT_EQ(decideEnding(c.lives, c.goal), c.ending) << c.lives << c.goal;
    }
}

}  // namespace
}  // namespace qel
