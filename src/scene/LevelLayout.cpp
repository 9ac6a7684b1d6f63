/*
 * Fills in the ship's controller description; extents are halves, so 0.3 here makes a side of 0.6.
 */
#include "scene/LevelLayout.h"

namespace qel {

BoxControllerDesc shipControllerDesc(const glm::vec3& position, ControllerHitReport* report)
{
    BoxControllerDesc desc;
    // The controller's position is held in double precision.
    desc.position = glm::dvec3(position);
    desc.upDirection = {0.0f, 1.0f, 0.0f};
    desc.contactOffset = 1e-6f;
    desc.stepOffset = 0.1f;
    desc.halfHeight = 0.2f;
    desc.halfSideExtent = 0.3f;
    desc.halfForwardExtent = 0.3f;
    desc.material = PhysicsMaterial{0.5f, 0.5f, 0.5f};
    desc.reportCallback = report;
    return desc;
}

}  // namespace qel
