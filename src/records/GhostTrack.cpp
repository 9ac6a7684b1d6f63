/*
 * Plays a ghost back by binary search over its poses, looking each clock up afresh, so poseAt()
 * may be called with times in any order.
 */
#include "records/GhostTrack.h"

#include <algorithm>
#include <cassert>

namespace qel {

GhostTrack::GhostTrack(Ghost ghost) : ghost_(std::move(ghost))
{
    assert(!ghost_.poses.empty());
}

GhostPose GhostTrack::poseAt(double runClock) const
{
    const std::vector<GhostPose>& poses = ghost_.poses;
    const float clock = static_cast<float>(runClock);
    // The first pose later than the clock; the one before it is at or before the clock.
    const auto after = std::upper_bound(poses.begin(), poses.end(), clock,
                                        [](float time, const GhostPose& pose) { return time < pose.clock; });
    if (after == poses.begin()) {
        return {clock, poses.front().position, poses.front().orientation};
    }
    if (after == poses.end()) {
        return {clock, poses.back().position, poses.back().orientation};
    }
    const GhostPose& before = *(after - 1);
    // The divisor is above zero even where poses share a clock, because `after` is strictly later
    // than the clock and `before` is not. Poses at 2.0 and 2.5 with the clock at 2.125 give t =
    // 0.25.
    const float t = (clock - before.clock) / (after->clock - before.clock);
    return {clock, glm::mix(before.position, after->position, t),
            glm::normalize(glm::slerp(before.orientation, after->orientation, t))};
}

}  // namespace qel
