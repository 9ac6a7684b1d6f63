// RunTally: what the physics reports of one run: the bodies the ship ran into, counted as hits,
// and whether the ship reached the goal. The run owns it and is made afresh for every run; the
// contact report writes into the tally of the run it is attached to.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qel {

class RunTally {
public:
    // The ship touched the body named `name` (nullptr: a body without a name). It counts as a
    // hit when the name differs from the last hit's, so pressing on against one meteor is one
    // hit; an absent name equals only an absent name, so a nameless body touched first is none.
    void countTouch(const char* name);
    // The ship entered the goal; within a run it stays reached.
    void reachGoal() { goalReached_ = true; }

    int getHitCount() const { return hitCount_; }
    // The name of the last body counted; nullptr before the first hit (or when it had none).
    const char* getLastHitName() const { return lastHitName_ ? lastHitName_->c_str() : nullptr; }
    bool isGoalReached() const { return goalReached_; }

    // The hits counted since the previous call, in the order they came, each by its body's name
    // ("" for a body without one). A long frame may hold several: each is taken, so each lost
    // life has its line and its burst.
    std::vector<std::string> takeNewHits();

private:
    bool goalReached_ = false;
    std::optional<std::string> lastHitName_;  // a copy: it outlives the bodies
    int hitCount_ = 0;                        // only ever grows
    std::vector<std::string> newHits_;        // hits counted that takeNewHits has not given out
};

}  // namespace qel
