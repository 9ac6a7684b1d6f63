// ControllerHitReport: what a box controller reports as it moves. Implemented by the game's
// report object; called on the main thread, inside BoxController::move for what the box's
// sweeps meet and inside PhysicsScene::step for the bodies the box's own body pushed in a step
// it moved in.
#pragma once

#include <glm/glm.hpp>

namespace qel {

class BoxController;
class RigidBody;

struct ControllerShapeHit {
    BoxController* controller = nullptr;
    RigidBody* body = nullptr;  // the body touched; its name: body->getName()
    glm::dvec3 worldPosition{0.0};  // where the box touched it
    glm::vec3 worldNormal{0.0f};    // the touched surface's normal, towards the box
    glm::vec3 direction{0.0f};      // unit direction the box was moving in: never zero
    float length = 0.0f;            // length of the motion that hit (the move's, or the step's)
};

class ControllerHitReport {
public:
    virtual ~ControllerHitReport() = default;

    // Once for every body the box touches during one move (the tube included), and once for
    // every body the box's own body pushed during a simulation step in which it moved.
    virtual void onShapeHit(const ControllerShapeHit& hit) = 0;
};

}  // namespace qel
