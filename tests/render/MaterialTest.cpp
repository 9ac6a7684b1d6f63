// Materials: the uniforms each kind sets, the units its textures land on and the unit left
// active, and what a texture that failed to load leaves bound.
#include "render/Material.h"
#include "render/NormalTextureMaterial.h"
#include "render/RenderFixture.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using test::activeUnit;
using test::boundTexture;
using test::RenderFixture;
using test::solidDds;

// Shares one shader, three loadable textures and one that fails among the material tests, plus
// readers that ask GL for a uniform's stored value, so the checks see what reached the program
// rather than what a material holds.
class Materials : public RenderFixture {
protected:
    void SetUp() override
    {
        // The base setup must come first: it copies the shader files and enters the folder against
        // which the relative paths below resolve.
        RenderFixture::SetUp();
        writeFile("assets/textures/colour.dds", solidDds(1, 0, 0));
        writeFile("assets/textures/normals.dds", solidDds(0.5f, 0.5f, 1));
        writeFile("assets/textures/other.dds", solidDds(0, 1, 0));
        shader = std::make_shared<Shader>("normalTexture.vert", "normalTexture.frag");
        colour = std::make_shared<Texture>(std::string("colour.dds"));
        normals = std::make_shared<Texture>(std::string("normals.dds"));
        other = std::make_shared<Texture>(std::string("other.dds"));
        // No such file was written above, so this texture ends up not loaded; the assertion below
        // leaves it out on purpose.
        missing = std::make_shared<Texture>(std::string("missing.dds"));
        ASSERT_TRUE(colour->isLoaded() && normals->isLoaded() && other->isLoaded());
    }

    float uniformFloat(const char* name) const
    {
        // GL writes as many floats as the uniform has components, so the array leaves room for a
        // vec3 even though one value is returned.
        float value[3] = {};
        glGetUniformfv(shader->getProgram(), shader->getUniformLocation(name), value);
        return value[0];
    }
    glm::vec3 uniformVec3(const char* name) const
    {
        glm::vec3 value(0.0f);
        glGetUniformfv(shader->getProgram(), shader->getUniformLocation(name), &value[0]);
        return value;
    }
    GLint uniformInt(const char* name) const
    {
        // Starts at -1 because a failed query leaves the value untouched, and 0 would pass for
        // texture unit 0.
        GLint value = -1;
        glGetUniformiv(shader->getProgram(), shader->getUniformLocation(name), &value);
        return value;
    }

    std::shared_ptr<Shader> shader;
    std::shared_ptr<Texture> colour;
    std::shared_ptr<Texture> normals;
    std::shared_ptr<Texture> other;
    std::shared_ptr<Texture> missing;
};

TEST_F(Materials, NormalTextureMaterialSetsValuesAndBindsBothUnits)
{
    NormalTextureMaterial material(shader, glm::vec3(0.1f, 0.2f, 0.3f), 12.0f, colour, normals);
    EXPECT_EQ(material.getShader(), shader.get());
    // glUniform calls write to the current program, so the shader is made current before the
    // material sets its values.
    shader->use();
    material.setUniforms();

    EXPECT_EQ(uniformVec3("materialCoefficients"), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(uniformFloat("specularAlpha"), 12.0f);
    // A sampler uniform holds the plain unit number, 0 or 1, not the GL_TEXTURE0 + n enum that
    // selects a unit.
    EXPECT_EQ(uniformInt("diffuseTexture"), 0);
    EXPECT_EQ(uniformInt("normalTexture"), 1);
    EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(colour->getHandle()));
    EXPECT_EQ(boundTexture(GL_TEXTURE1), static_cast<GLint>(normals->getHandle()));
    // Still the unit setUniforms left active, since boundTexture restores it after each look.
    EXPECT_EQ(activeUnit(), GL_TEXTURE1);
}

// Switching materials replaces both shared uniforms and the texture on unit 0, but unit 1 is not
// cleared.
TEST_F(Materials, TextureMaterialAfterANormalMappedOneLeavesTheNormalMapBound)
{
    NormalTextureMaterial normalMapped(shader, glm::vec3(0.5f), 12.0f, colour, normals);
    TextureMaterial plain(shader, glm::vec3(0.05f, 0.9f, 0.05f), 1.0f, other);
    shader->use();
    normalMapped.setUniforms();
    plain.setUniforms();

    EXPECT_EQ(uniformVec3("materialCoefficients"), glm::vec3(0.05f, 0.9f, 0.05f));
    EXPECT_EQ(uniformFloat("specularAlpha"), 1.0f);
    EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(other->getHandle()));
    EXPECT_EQ(boundTexture(GL_TEXTURE1), static_cast<GLint>(normals->getHandle()));
    EXPECT_EQ(activeUnit(), GL_TEXTURE0);
}

TEST_F(Materials, TextureThatFailedToLoadKeepsTheUnitsTexture)
{
    TextureMaterial first(shader, glm::vec3(0.5f), 2.0f, other);
    TextureMaterial broken(shader, glm::vec3(0.5f), 2.0f, missing);
    shader->use();
    // Puts a known texture on unit 0 first; if the failed one bound 0 or its own handle, the check
    // below would notice.
    first.setUniforms();
    broken.setUniforms();
    EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(other->getHandle()));
}

TEST_F(Materials, ShaderWithoutMaterialUniformsIsFine)
{
    // The outline program has none of the material's uniforms: every setter is skipped.
    auto outline = std::make_shared<Shader>("celshading-backfaces.vert", "celshading-backfaces.frag");
    NormalTextureMaterial material(outline, glm::vec3(0.5f), 12.0f, colour, normals);
    outline->use();
    material.setUniforms();
    // Location -1 means the linked program has no active uniform of that name, which confirms the
    // case being tested.
    EXPECT_EQ(outline->getUniformLocation("specularAlpha"), -1);
    EXPECT_EQ(outline->getUniformLocation("normalTexture"), -1);
}

}  // namespace
}  // namespace qel
