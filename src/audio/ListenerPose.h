// ListenerPose: where the player hears from: the camera's place and its facing, in the form
// OpenAL's listener takes (position, "at" and "up" directions). Pure math, no OpenAL.
#pragma once

#include <glm/glm.hpp>

namespace qel {

class CameraNode;

struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 at{0.0f, 0.0f, -1.0f};  // where the camera looks, unit length
    glm::vec3 up{0.0f, 1.0f, 0.0f};   // the picture's up, as the camera's view has it

    // The camera's world position, its forward axis (local +X) and the up vector of its view,
    // which never rolls: what is on the right of the picture is heard on the right.
    static ListenerPose of(const CameraNode& camera);
};

}  // namespace qel
