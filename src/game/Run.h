// Run: everything one run of the level changes and the level does not keep, made afresh for
// every run and dropped with it: the hits and the goal (the tally the physics report fills), how
// the player plays it and whether it is paused, the run's clock, the billboard's turn, the
// meteors hit and their bursts, and the ship's path, kept as a ghost should the run be a new
// best. The lives follow from the hits. (The nodes and bodies the level made keep their own
// moving state, and Level::startNewRun puts that back.)
#pragma once

#include "game/Lives.h"
#include "game/PlayState.h"
#include "game/RunClock.h"
#include "records/GhostRecorder.h"
#include "scene/RunTally.h"

#include <memory>
#include <vector>

namespace qel {

class MeteorNode;
class ParticleRenderer;

struct Run {
    RunTally tally;  // filled by the contact report while the run is attached to it
    PlayState play;  // changed by the keys while the run is attached to the controls
    RunClock clock;
    float billboardTurn = 0.0f;  // radians about the billboard's vertical axis
    // The meteors hit and their bursts, in hit order (entry i belongs to entry i), while the
    // burst has sparks left.
    std::vector<std::shared_ptr<MeteorNode>> hitMeteors;
    std::vector<std::unique_ptr<ParticleRenderer>> explosions;
    GhostRecorder path;

    int livesLeft() const { return qel::livesLeft(tally.getHitCount()); }
    // The lives are gone or the goal is reached.
    bool isOver() const { return gameIsOver(livesLeft(), tally.isGoalReached()); }
    // How the run's loop ended: lost, won, or (neither) closed.
    Ending ending() const { return decideEnding(livesLeft(), tally.isGoalReached()); }
};

}  // namespace qel
