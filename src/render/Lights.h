// Lights: the records of the scene's two lights, handed to the object shaders every frame.
#pragma once

#include <glm/glm.hpp>

namespace qel {

struct DirectionalLight {
    bool enabled = false;    // kept for the game's set-up; the shaders always light with it
    glm::vec3 color{0.0f};   // linear RGB, may exceed 1
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // world space, the way the light travels
};

struct PointLight {
    bool enabled = false;    // kept for the game's set-up; the shaders always light with it
    glm::vec3 color{0.0f};   // linear RGB, may exceed 1
    glm::vec3 position{0.0f};               // world space
    glm::vec3 attenuation{1.0f, 0.0f, 0.0f};  // constant, linear, quadratic factor
};

}  // namespace qel
