#include "scene/OutlinedModel.h"

#include "render/ModelLoader.h"
#include "render/NormalTextureMaterial.h"
#include "render/Texture.h"

namespace qel {

namespace {

// Every model node lights its mesh alike: ambient, diffuse and specular factor 0.5, exponent 12.
const glm::vec3 kMaterialCoefficients(0.5f);
constexpr float kSpecularExponent = 12.0f;

}  // namespace

OutlinedModel loadOutlinedModel(const std::string& modelPath, const std::string& diffuseTexture,
                                const std::string& normalTexture, std::shared_ptr<Shader> shader,
                                std::shared_ptr<Shader> outlineShader)
{
    auto material = std::make_shared<NormalTextureMaterial>(
        std::move(shader), kMaterialCoefficients, kSpecularExponent, std::make_shared<Texture>(diffuseTexture),
        std::make_shared<Texture>(normalTexture));
    OutlinedModel model;
    model.data = loadModel(modelPath);
    model.mesh = std::make_unique<Geometry>(glm::mat4(1.0f), model.data, std::move(material));
    model.mesh->setOutlineShader(std::move(outlineShader));
    return model;
}

}  // namespace qel
