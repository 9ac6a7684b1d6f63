// ContactReportCallback: turns the physics reports into the game's hit count and goal flag.
#pragma once

#include <string>

namespace qel {

class ContactReportCallback {
public:
    int getHitCount() const { return hitCount; }
    const std::string& getLastHitName() const { return lastHitName; }
    bool isGoalReached() const { return goalReached; }

private:
    int hitCount = 0;
    std::string lastHitName;
    bool goalReached = false;
};

}  // namespace qel
