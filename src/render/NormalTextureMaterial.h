// NormalTextureMaterial: a material with a colour texture (unit 0, "diffuseTexture") and a
// tangent-space normal map (unit 1, "normalTexture"). Shares its shader and textures.
#pragma once

#include "render/Material.h"

namespace qel {

class Texture;

class NormalTextureMaterial : public Material {
public:
    NormalTextureMaterial(std::shared_ptr<Shader> shader, glm::vec3 materialCoefficients, float specularAlpha,
                          std::shared_ptr<Texture> diffuseTexture, std::shared_ptr<Texture> normalTexture);

    // The lighting values, the colour texture on unit 0, then the normal map on unit 1
    // (left active).
    void setUniforms() override;

private:
    std::shared_ptr<Texture> diffuseTexture;
    std::shared_ptr<Texture> normalTexture;
};

}  // namespace qel
