// SimulationStep: the length of every physics step, shared by the scene that takes the steps
// and by the frame clock that decides how many a frame runs.
#pragma once

namespace qel {

// The physics world always advances in steps of exactly this length (seconds).
inline constexpr double kPhysicsStepSeconds = 1.0 / 60.0;

}  // namespace qel
