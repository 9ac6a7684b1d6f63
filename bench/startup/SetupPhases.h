// SetupPhases: the game's start-up taken apart: the pieces the entry point, the level and the
// Game make (physics, window, programs, textures, models, cooking, fonts, video, sounds), in
// their order and numbers, each timed; the objects stay alive to the end, as the level's do.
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
