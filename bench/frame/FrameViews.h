// FrameViews: the views the frame benchmark measures, each a way of putting the real game
// into a playing state: free movement with the ship still, and a camera that frames a part
// of the level; and a best run's ghost parked where the view shows it.
#pragma once

#include "records/Ghost.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace qel {
class Game;
class Level;
class MeteorNode;
}

namespace qel::bench {

class BenchGame;

// Seconds after a hit by which every spark of its burst is gone, with a margin: the frames
// after it are the game's steady frames.
inline constexpr double kSparksGoneSeconds = 3.5;

struct FrameView {
    const char* name;         // short name for the command line and the report
    const char* description;  // what the picture holds, for the report
    void (*place)(Game& game);
    glm::vec3 ghostPosition;  // where parkedGhost stands in this view, in front of the camera
};

// The views in report order; the first is the one the frame target is judged by.
const std::vector<FrameView>& frameViews();

// The view with that name; null when there is none.
const FrameView* findFrameView(const std::string& name);

// The first meteor in the camera's view (the first of the level when none is), for a burst
// the benchmarks show or a hit they make.
MeteorNode* meteorInView(Level& level);

// A best run's ghost parked at the view's ghostPosition, facing into the tube as the ship
// starts: one pose, so it stands there for the whole run.
Ghost parkedGhost(const FrameView& view);

// Reports a hit on meteorInView as the ship's controller would: the next frame takes it (a life,
// the meteor gone, its burst). False when that meteor has no body to hit.
bool hitMeteorInView(BenchGame& bench);

}  // namespace qel::bench
