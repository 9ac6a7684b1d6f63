// RunTally: what the physics reports of one run: the bodies the ship ran into, counted as hits,
// and whether the ship reached the goal. The run owns it and is made afresh for every run; the
// contact report writes into the tally of the run it is attached to.
#pragma once

#include <optional>
#include <string>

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

    // When a hit was counted since the previous call: the last hit's name ("" for a body
    // without one); otherwise nothing. Hits counted between two calls are taken as one, under
    // the last one's name (the lives still count each).
    std::optional<std::string> takeNewHit();

private:
    bool goalReached_ = false;
    std::optional<std::string> lastHitName_;  // a copy: it outlives the bodies
    int hitCount_ = 0;                        // only ever grows
    bool newHit_ = false;                     // a hit counted that takeNewHit has not given out
};

}  // namespace qel
