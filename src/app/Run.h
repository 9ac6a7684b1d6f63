// Run: what one run of the level changes and the level does not keep, made afresh for every
// run and dropped with it: the lives, the run's clock, the billboard's turn, the meteors hit
// and their bursts, and the ship's path, kept as a ghost should the run be a new best. (The nodes and bodies the level made keep their own moving state, and
// Level::startNewRun puts that back.)
#pragma once

#include "app/Lives.h"
#include "app/RunClock.h"
#include "records/GhostRecorder.h"

#include <memory>
#include <vector>

namespace qel {

class MeteorNode;
class ParticleRenderer;

struct Run {
    Lives lives;
    RunClock clock;
    float billboardTurn = 0.0f;  // radians about the billboard's vertical axis
    // The meteors hit and their bursts, in hit order (entry i belongs to entry i), while the
    // burst has sparks left.
    std::vector<std::shared_ptr<MeteorNode>> hitMeteors;
    std::vector<std::unique_ptr<ParticleRenderer>> explosions;
    GhostRecorder path;
};

}  // namespace qel
