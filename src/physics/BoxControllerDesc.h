// BoxControllerDesc: everything a box character controller is created from
// (PhysicsScene::createBoxController).
#pragma once

#include "physics/PhysicsMaterial.h"

#include <glm/glm.hpp>

namespace qel {

class ControllerHitReport;

struct BoxControllerDesc {
    glm::dvec3 position{0.0};  // the centre of the box, in double precision
    glm::vec3 upDirection{0.0f, 1.0f, 0.0f};
    // How far the box keeps from what it touches. Positive; values below a millimetre act as
    // a millimetre, which is as close as the sweeps can be trusted to stop.
    float contactOffset = 0.1f;
    // Kept for the record: the game has no floor, so the box never climbs steps. At least 0.
    float stepOffset = 0.5f;
    float halfHeight = 1.0f;         // along the up direction
    float halfSideExtent = 0.5f;     // along the side axis (world Z for up = +Y)
    float halfForwardExtent = 0.5f;  // along the forward axis (world X for up = +Y)
    PhysicsMaterial material;
    ControllerHitReport* reportCallback = nullptr;  // may be null; must outlive the controller

    // True when a controller can be made from it (finite values, positive extents and offset).
    bool isValid() const;
};

}  // namespace qel
