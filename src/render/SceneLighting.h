// SceneLighting: the once-per-frame uniforms of the object shaders: the camera, the
// normal-mapping switch and the two lights.
#pragma once

#include "render/Lights.h"

#include <glm/glm.hpp>

namespace qel {

class Shader;

// Whether the object shaders use their normal maps (on at start; the game toggles it).
extern bool normalMappingEnabled;

// Makes `shader` current (it stays current) and sets "viewProjMatrix", "camera_world",
// "normal_mapping" (from normalMappingEnabled), "dirL.color", "dirL.direction",
// "pointL.color", "pointL.position" and "pointL.attenuation". Names the shader lacks are
// skipped. Nothing is cached: changed lights count from the next call.
void setSceneUniforms(Shader& shader, const glm::mat4& viewProjection, const glm::vec3& cameraWorld,
                      const DirectionalLight& dirLight, const PointLight& pointLight);

// The same for a camera node: any camera with getViewProjectionMatrix() and
// getWorldPosition().
template <typename Camera>
void setSceneUniforms(Shader& shader, Camera& camera, const DirectionalLight& dirLight, const PointLight& pointLight)
{
    setSceneUniforms(shader, camera.getViewProjectionMatrix(), camera.getWorldPosition(), dirLight, pointLight);
}

}  // namespace qel
