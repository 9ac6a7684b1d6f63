/*
 * Runs the physics first and the nodes after, so every node update follows the frame's last
 * physics step.
 */
#include "app/WorldAdvance.h"

#include "app/FrameTiming.h"
#include "app/Level.h"
#include "app/PhysicsWorld.h"
#include "scene/InputState.h"

namespace qel {

void advanceWorld(Level& level, PhysicsWorld& physics, FrameTiming& timing, const InputState& input)
{
    // Taken once, before the loop; with zero steps the nodes still update.
    for (int steps = timing.takePhysicsSteps(); steps > 0; --steps) {
        physics.step();
    }
    for (const std::shared_ptr<SceneNode>& node : level.sceneNodes) {
        if (input.debugCam && node == level.ship) {
            continue;
        }
        node->update(timing.deltaTime, input);
    }
}

}  // namespace qel
