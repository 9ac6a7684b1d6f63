// ControllerHitReport: what a box controller reports while it moves. Implemented by the
// game's report object; called on the main thread inside BoxController::move.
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
    glm::vec3 direction{0.0f};      // unit direction the box was moving in
    float length = 0.0f;            // length of the motion that hit
};

class ControllerHitReport {
public:
    virtual ~ControllerHitReport() = default;

    // Once for every body the box touches during one move (the tube included).
    virtual void onShapeHit(const ControllerShapeHit& hit) = 0;
};

}  // namespace qel
