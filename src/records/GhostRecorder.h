// GhostRecorder: the ship's poses of the run being played, thinned to at most 60 a second of
// run clock whatever the frame rate, ready to be saved as a ghost when the run is a new best.
#pragma once

#include "records/Ghost.h"

#include <string>
#include <vector>

namespace qel {

class GhostRecorder {
public:
    // Forgets every pose: a new run begins.
    void reset();

    // Every frame of a run: the run's clock (seconds) and the ship's pose. The first pose is
    // kept, then each pose at least kGhostPoseInterval of run clock after the last one kept.
    // Poses past kMaxGhostPoses, or after finish(), are passed over.
    void record(double runClock, const glm::vec3& position, const glm::quat& orientation);

    // The run has ended: keeps this final pose, where the ghost will stay. At the same clock
    // as the last pose kept, or with the recording full, it takes that pose's place.
    void finish(double runClock, const glm::vec3& position, const glm::quat& orientation);

    const std::vector<GhostPose>& poses() const { return poses_; }

    // The recorded run as a ghost of `playerName` (cleaned) that took `milliseconds` (the time
    // the times file keeps for it).
    Ghost ghost(const std::string& playerName, std::int64_t milliseconds) const;

private:
    GhostPose poseAt(double runClock, const glm::vec3& position, const glm::quat& orientation) const;

    std::vector<GhostPose> poses_;
    double lastKeptClock_ = 0.0;  // the run clock of the last pose kept, in double precision
    bool finished_ = false;
};

}  // namespace qel
