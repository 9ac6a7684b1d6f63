#include "audio/ListenerPose.h"

#include "scene/CameraNode.h"

namespace qel {

ListenerPose ListenerPose::of(const CameraNode& camera)
{
    ListenerPose pose;
    pose.position = camera.getWorldPosition();
    pose.at = glm::normalize(glm::vec3(camera.getGlobalModelMatrix() * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f)));
    // The view's up: its backward axis crossed with the horizontal right vector.
    pose.up = glm::cross(-pose.at, camera.getRight());
    return pose;
}

}  // namespace qel
