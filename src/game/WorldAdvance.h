// WorldAdvance: how a frame advances the level's world: chunk by chunk, the physics steps the
// chunk's time holds, then every scene node by that time. Shared by the game's frame and by
// the tests and benchmarks that play the level without drawing it.
#pragma once

namespace qel {

class FrameTiming;
class Level;
class PhysicsWorld;
struct InputState;

// Advances the world by the frame's (clamped) delta in the chunks `timing` cuts it into: for
// each, the physics steps it grants, then the scene nodes in their order by the chunk's time,
// so that no more than four steps ever run between two node updates, however long the frame.
// The mouse's turn in `input` is the frame's and is applied once, in the first chunk. Under the
// debug camera the ship is left out and stands still.
void advanceWorld(Level& level, PhysicsWorld& physics, FrameTiming& timing, const InputState& input);

}  // namespace qel
