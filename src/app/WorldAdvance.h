// WorldAdvance: how a frame advances the level's world: the physics steps its gathered time
// holds, then every scene node by the frame's delta. Shared by the game's frame and by the
// tests and benchmarks that play the level without drawing it.
#pragma once

namespace qel {

class FrameTiming;
class Level;
class PhysicsWorld;
struct InputState;

// Runs the physics steps `timing` grants this frame, then updates the scene nodes in their
// order with the frame's (clamped) delta and `input`; under the debug camera the ship is left
// out and stands still.
void advanceWorld(Level& level, PhysicsWorld& physics, FrameTiming& timing, const InputState& input);

}  // namespace qel
