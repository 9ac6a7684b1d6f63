// GhostTrack: a loaded ghost played back: where the best run's ship was at any moment of the
// run clock, for the game to draw it beside the player's ship.
#pragma once

#include "records/Ghost.h"

namespace qel {

class GhostTrack {
public:
    // `ghost` as loadGhost() gives it or a GhostRecorder makes it: at least one pose, clocks
    // never going back.
    explicit GhostTrack(Ghost ghost);

    // The ghost's pose at `runClock` (seconds): between two poses, the position interpolated
    // linearly and the orientation by slerp (the shorter way round); before the first pose, the
    // first; after the last, the last, so the ghost stays where its run ended. The pose's clock
    // is `runClock`.
    GhostPose poseAt(double runClock) const;

    const Ghost& ghost() const { return ghost_; }

private:
    Ghost ghost_;
};

}  // namespace qel
