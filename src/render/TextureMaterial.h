// TextureMaterial: a material with one colour texture, bound to unit 0 as "diffuseTexture".
// Shares its shader and texture with other holders.
#pragma once

#include "render/Material.h"

namespace qel {

class Texture;

class TextureMaterial : public Material {
public:
    TextureMaterial(std::shared_ptr<Shader> shader, glm::vec3 materialCoefficients, float specularAlpha,
                    std::shared_ptr<Texture> diffuseTexture);

    // The lighting values, then the colour texture on unit 0 (left active).
    void setUniforms() override;

private:
    std::shared_ptr<Texture> diffuseTexture;
};

}  // namespace qel
