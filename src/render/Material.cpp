/*
 * Hands a material's lighting values to its shader just before a mesh is drawn.
 */
#include "render/Material.h"

#include "render/Shader.h"

#include <cassert>
#include <utility>

namespace qel {

Material::Material(std::shared_ptr<Shader> shader, glm::vec3 materialCoefficients, float specularAlpha)
    : shader(std::move(shader)), materialCoefficients(materialCoefficients), specularAlpha(specularAlpha)
{
    assert(this->shader);
}

void Material::setUniforms()
{
    // Materials sharing one shader overwrite each other's values, so Geometry::draw has them set
    // again each time.
    shader->setUniform("materialCoefficients", materialCoefficients);
    shader->setUniform("specularAlpha", specularAlpha);
}

}  // namespace qel
