// FrameViews: the views the frame benchmark measures, each a way of putting the real game
// into a playing state: free movement with the ship still, and a camera that frames a part
// of the level.
#pragma once

#include <string>
#include <vector>

namespace qel {
class Game;
class Level;
class MeteorNode;
}

namespace qel::bench {

struct FrameView {
    const char* name;         // short name for the command line and the report
    const char* description;  // what the picture holds, for the report
    void (*place)(Game& game);
};

// The views in report order; the first is the one the frame target is judged by.
const std::vector<FrameView>& frameViews();

// The view with that name; null when there is none.
const FrameView* findFrameView(const std::string& name);

// The first meteor in the camera's view (the first of the level when none is), for a burst
// the benchmarks show or a hit they make.
MeteorNode* meteorInView(Level& level);

}  // namespace qel::bench
