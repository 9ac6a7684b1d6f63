/*
 * Thins a run's frames into a bounded list of poses: record() appends by run clock, finish()
 * closes the list with the end pose, and ghost() copies it out. lastKeptClock_ carries the spacing
 * from call to call, and finished_ shuts record() off until reset().
 */
#include "records/GhostRecorder.h"

#include "records/PlayerName.h"

#include <algorithm>

namespace qel {

void GhostRecorder::reset()
{
    poses_.clear();
    lastKeptClock_ = 0.0;
    finished_ = false;
}

void GhostRecorder::record(double runClock, const glm::vec3& position, const glm::quat& orientation)
{
    const bool due = poses_.empty() || runClock - lastKeptClock_ >= kGhostPoseInterval;
    if (finished_ || !due || poses_.size() == kMaxGhostPoses) {
        return;
    }
    poses_.push_back(poseAt(runClock, position, orientation));
    lastKeptClock_ = runClock;
}

void GhostRecorder::finish(double runClock, const glm::vec3& position, const glm::quat& orientation)
{
    // Appending here could make the clocks go back or overrun the cap. With the last pose kept at
    // 12.50, a finish at 12.49 overwrites it with the final position, still at 12.50.
    const bool replacesLast = !poses_.empty() && (runClock <= lastKeptClock_ || poses_.size() == kMaxGhostPoses);
    if (replacesLast) {
        poses_.back() = poseAt(std::max(runClock, lastKeptClock_), position, orientation);
    } else {
        poses_.push_back(poseAt(runClock, position, orientation));
    }
    lastKeptClock_ = std::max(runClock, lastKeptClock_);
    finished_ = true;
}

Ghost GhostRecorder::ghost(const std::string& playerName, std::int64_t milliseconds) const
{
    // The clamp pins a time outside 32 bits to the nearest end instead of letting the cast wrap
    // it.
    return {cleanPlayerName(playerName), static_cast<std::uint32_t>(std::clamp<std::int64_t>(milliseconds, 0, UINT32_MAX)), poses_};
}

GhostPose GhostRecorder::poseAt(double runClock, const glm::vec3& position, const glm::quat& orientation) const
{
    // The ship's rotation drifts from unit length over many frames; the file wants unit length.
    return {static_cast<float>(runClock), position, glm::normalize(orientation)};
}

}  // namespace qel
