// Ghost: the best run, as later runs draw it: who flew it, how long it took, and the ship's
// poses on the run's clock.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// The ship at one moment of a run.
struct GhostPose {
    float clock = 0.0f;  // the run's clock (seconds since the run began)
    glm::vec3 position{0.0f};
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};  // unit length; w, x, y, z
};

struct Ghost {
    std::string playerName;          // a clean name (see PlayerName.h)
    std::uint32_t milliseconds = 0;  // the run's time, as in the times file
    std::vector<GhostPose> poses;    // at least one, clocks never going back
};

// Least run clock between two poses a ghost keeps (seconds): at most 60 poses a second of run.
inline constexpr double kGhostPoseInterval = 1.0 / 60.0;
// Ten minutes of run at that rate: the most a ghost holds. A longer run is not kept as one.
inline constexpr std::size_t kMaxGhostPoses = 36000;
inline constexpr float kMaxGhostSeconds = 600.0f;

}  // namespace qel
