// Lives and the end of the game: the lives the run's hits leave, each hit taken once.
#include "game/Lives.h"
#include "scene/RunTally.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qel {
namespace {

TEST(Lives, EachHitCostsALifeAndIsTakenOnce)
{
    // The bodies the ship touched between two frames, and what the second frame takes.
    struct Step {
        std::vector<const char*> touched;  // nullptr: a body without a name
        std::vector<std::string> newHits;
        int livesAfter;
    };
    const Step steps[] = {
        {{}, {}, 5},
        {{"Meteor3"}, {"Meteor3"}, 4},
        {{"Meteor3", "Meteor3"}, {}, 4},  // pressing on against the same meteor
        {{}, {}, 4},
        {{"Meteor5", "Meteor7"}, {"Meteor5", "Meteor7"}, 2},  // two hits in one long frame: both taken
        {{nullptr}, {""}, 1},                                 // a body without a name still costs a life
        {{"Spaceship"}, {"Spaceship"}, 0},
        {{"Meteor1"}, {"Meteor1"}, -1},
    };
    RunTally tally;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        for (const char* name : steps[i].touched) {
            tally.countTouch(name);
        }
        EXPECT_EQ(tally.takeNewHits(), steps[i].newHits) << "step " << i;
        EXPECT_EQ(livesLeft(tally.getHitCount()), steps[i].livesAfter) << "step " << i;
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
