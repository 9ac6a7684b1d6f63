/*
 * Gives a shader its two textures: the constructor takes a share in both, and setUniforms binds
 * each to its fixed unit and tells the matching sampler that unit's number.
 */
#include "render/NormalTextureMaterial.h"

#include "render/Shader.h"
#include "render/Texture.h"
#include "render/TextureUnits.h"

#include <cassert>
#include <utility>

namespace qel {

NormalTextureMaterial::NormalTextureMaterial(std::shared_ptr<Shader> shader, glm::vec3 materialCoefficients,
                                             float specularAlpha, std::shared_ptr<Texture> diffuseTexture,
                                             std::shared_ptr<Texture> normalTexture)
    : Material(std::move(shader), materialCoefficients, specularAlpha),
      diffuseTexture(std::move(diffuseTexture)),
      normalTexture(std::move(normalTexture))
{
    // The parameters hide the members of the same name and are empty after the moves, so this-> is
    // needed to test the stored pointers.
    assert(this->diffuseTexture && this->normalTexture);
}

void NormalTextureMaterial::setUniforms()
{
    Material::setUniforms();
    diffuseTexture->bind(kDiffuseTextureUnit);
    // Writes into the current program, so this shader must be current by now.
    getShader()->setUniform("diffuseTexture", static_cast<int>(kDiffuseTextureUnit));
    normalTexture->bind(kNormalTextureUnit);
    getShader()->setUniform("normalTexture", static_cast<int>(kNormalTextureUnit));
}

}  // namespace qel
