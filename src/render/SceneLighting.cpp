/*
 * Copies the camera, the switch and both lights into the shader's uniforms by name, one write per
 * field, with no state of its own.
 */
#include "render/SceneLighting.h"

#include "render/Shader.h"

namespace qel {

void setSceneUniforms(Shader& shader, const glm::mat4& viewProjection, const glm::vec3& cameraWorld,
                      const DirectionalLight& dirLight, const PointLight& pointLight, bool normalMapping)
{
    // Must come first: the setters write into whichever program is current, not into the one they
    // are called on.
    shader.use();
    shader.setUniform("viewProjMatrix", viewProjection);
    shader.setUniform("camera_world", cameraWorld);
    shader.setUniform("normal_mapping", normalMapping ? 1 : 0);
    shader.setUniform("dirL.color", dirLight.color);
    shader.setUniform("dirL.direction", dirLight.direction);
    shader.setUniform("pointL.color", pointLight.color);
    shader.setUniform("pointL.position", pointLight.position);
    shader.setUniform("pointL.attenuation", pointLight.attenuation);
}

}  // namespace qel
