// Scene lighting: one call makes the object shader current and hands it the camera, the
// normal-mapping switch and both lights, fresh on every call.
#include "render/RenderFixture.h"
#include "render/SceneLighting.h"
#include "render/Shader.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace qel {
namespace {

using test::RenderFixture;

// Stands in for the game's camera node: the two things the lighting upload asks of it.
struct FakeCamera {
    glm::mat4 viewProjection;
    glm::vec3 position;
    glm::mat4 getViewProjectionMatrix() const { return viewProjection; }
    glm::vec3 getWorldPosition() const { return position; }
};

class SceneLighting : public RenderFixture {
protected:
    static glm::vec3 vec3Uniform(Shader& shader, const char* name)
    {
        glm::vec3 value(0.0f);
        glGetUniformfv(shader.getProgram(), shader.getUniformLocation(name), &value[0]);
        return value;
    }
    static GLint intUniform(Shader& shader, const char* name)
    {
        GLint value = -1;
        glGetUniformiv(shader.getProgram(), shader.getUniformLocation(name), &value);
        return value;
    }
};

TEST_F(SceneLighting, SetsCameraSwitchAndLightsAndLeavesTheShaderCurrent)
{
    Shader objects("normalTexture.vert", "normalTexture.frag");
    Shader other("texture.vert", "texture.frag");
    other.use();

    const FakeCamera camera{glm::perspective(1.0f, 1.0f, 0.1f, 100.0f) *
                                glm::lookAt(glm::vec3(0, 0, 65), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0)),
                            glm::vec3(0, 0, 65)};
    DirectionalLight sun{true, glm::vec3(0.1f, 0.2f, 0.3f), glm::vec3(0, -1, 0)};
    PointLight lamp{true, glm::vec3(0.8f), glm::vec3(500, 0, -50), glm::vec3(1, 0, 0)};
    setSceneUniforms(objects, camera, sun, lamp, true);

    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), objects.getProgram());
    glm::mat4 viewProjection(0.0f);
    glGetUniformfv(objects.getProgram(), objects.getUniformLocation("viewProjMatrix"), &viewProjection[0][0]);
    EXPECT_EQ(viewProjection, camera.viewProjection);
    EXPECT_EQ(vec3Uniform(objects, "camera_world"), camera.position);
    EXPECT_EQ(intUniform(objects, "normal_mapping"), 1);
    EXPECT_EQ(vec3Uniform(objects, "dirL.color"), sun.color);
    EXPECT_EQ(vec3Uniform(objects, "dirL.direction"), sun.direction);
    EXPECT_EQ(vec3Uniform(objects, "pointL.color"), lamp.color);
    EXPECT_EQ(vec3Uniform(objects, "pointL.position"), lamp.position);
    EXPECT_EQ(vec3Uniform(objects, "pointL.attenuation"), lamp.attenuation);

    // Next frame: normal mapping switched off and the lamp moved; nothing was cached.
    lamp.position = glm::vec3(0, 10, 0);
    setSceneUniforms(objects, camera, sun, lamp, false);
    EXPECT_EQ(intUniform(objects, "normal_mapping"), 0);
    EXPECT_EQ(vec3Uniform(objects, "pointL.position"), glm::vec3(0, 10, 0));
}

}  // namespace
}  // namespace qel
