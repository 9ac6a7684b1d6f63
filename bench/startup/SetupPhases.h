// SetupPhases: the game's start-up taken apart. Runs the same pieces the entry point and the
// level's constructor run (physics, window, programs, textures, models, cooking, fonts, the
// video), in the same order and numbers, timing each; the objects stay alive until the end,
// as the level keeps them.
#pragma once

#include <string>
#include <vector>

namespace qel::bench {

struct PhaseTime {
    std::string phase;  // what kind of work: "shaders", "textures", "models", ...
    std::string piece;  // which objects: "ship: colour and normal map", ...
    double ms;
};

// One start-up in this process, which must not have made a window yet. Every GL piece ends
// with glFinish, so the driver's deferred work is booked to the piece that caused it. Pieces
// of one phase come back as separate entries, in the order they ran.
std::vector<PhaseTime> runSetupPhases();

// The whole level, as Game makes it, after the same physics and window start-up: the time
// the pieces above should add up to.
double timeWholeLevel();

}  // namespace qel::bench
