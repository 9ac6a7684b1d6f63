// SceneLighting: the once-per-frame uniforms of the object shaders: the camera, the
// normal-mapping switch and the two lights.
#pragma once

#include "render/Lights.h"

#include <glm/glm.hpp>

namespace qel {

class Shader;

// Makes `shader` current (it stays current) and sets "viewProjMatrix", "camera_world",
// "normal_mapping" (1 when `normalMapping`, else 0), "dirL.color", "dirL.direction",
// "pointL.color", "pointL.position" and "pointL.attenuation". Names the shader lacks are
// skipped. Nothing is cached: changed lights count from the next call.
void setSceneUniforms(Shader& shader, const glm::mat4& viewProjection, const glm::vec3& cameraWorld,
                      const DirectionalLight& dirLight, const PointLight& pointLight, bool normalMapping);

// The same for a camera node: any camera with getViewProjectionMatrix() and
// getWorldPosition().
template <typename Camera>
void setSceneUniforms(Shader& shader, const Camera& camera, const DirectionalLight& dirLight,
                      const PointLight& pointLight, bool normalMapping)
{
    setSceneUniforms(shader, camera.getViewProjectionMatrix(), camera.getWorldPosition(), dirLight, pointLight,
                     normalMapping);
}

}  // namespace qel
