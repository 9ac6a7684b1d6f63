/*
 * Adds one diffuse texture to the base material's uniforms, with the bound unit and the sampler's
 * value taken from the same constant.
 */
#include "render/TextureMaterial.h"

#include "render/Shader.h"
#include "render/Texture.h"
#include "render/TextureUnits.h"

#include <cassert>
#include <utility>

namespace qel {

TextureMaterial::TextureMaterial(std::shared_ptr<Shader> shader, glm::vec3 materialCoefficients,
                                 float specularAlpha, std::shared_ptr<Texture> diffuseTexture)
    : Material(std::move(shader), materialCoefficients, specularAlpha), diffuseTexture(std::move(diffuseTexture))
{
    // The parameter of the same name has been moved from by now, so only this-> reaches the stored
    // pointer.
    assert(this->diffuseTexture);
}

void TextureMaterial::setUniforms()
{
    Material::setUniforms();
    diffuseTexture->bind(kDiffuseTextureUnit);
    getShader()->setUniform("diffuseTexture", static_cast<int>(kDiffuseTextureUnit));
}

}  // namespace qel
