#include "game/WorldAdvance.h"

#include "game/FrameTiming.h"
#include "game/Level.h"
#include "game/PhysicsWorld.h"
#include "scene/InputState.h"

namespace qel {

namespace {

void updateNodes(Level& level, float seconds, const InputState& input)
{
    for (const std::shared_ptr<SceneNode>& node : level.sceneNodes) {
        if (input.debugCam && node == level.ship) {
            continue;
        }
        node->update(seconds, input);
    }
}

}  // namespace

void advanceWorld(Level& level, PhysicsWorld& physics, FrameTiming& timing, const InputState& input)
{
    const FrameTiming::Chunks chunks = timing.worldChunks();
    InputState chunkInput = input;
    for (int chunk = 0; chunk < chunks.count; ++chunk) {
        for (int steps = timing.takePhysicsSteps(chunks.seconds); steps > 0; --steps) {
            physics.step();
        }
        updateNodes(level, chunks.seconds, chunkInput);
        // Keys and sticks ask for a speed, held over every chunk; the mouse's motion is a turn
        // by so many pixels, taken once.
        chunkInput.mouseDeltaX = 0.0f;
        chunkInput.mouseDeltaY = 0.0f;
    }
}

}  // namespace qel
