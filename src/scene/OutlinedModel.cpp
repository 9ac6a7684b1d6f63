#include "scene/OutlinedModel.h"

#include "render/AssetCache.h"
#include "render/ModelLoader.h"
#include "render/NormalTextureMaterial.h"
#include "render/Texture.h"

namespace qel {

namespace {

// Every model node lights its mesh alike: ambient, diffuse and specular factor 0.5, exponent 12.
const glm::vec3 kMaterialCoefficients(0.5f);
constexpr float kSpecularExponent = 12.0f;

// The model's mesh with its material and outline, from what was read.
OutlinedModel assemble(GeometryData data, std::shared_ptr<Texture> diffuse, std::shared_ptr<Texture> normals,
                       std::shared_ptr<Shader> shader, std::shared_ptr<Shader> outlineShader)
{
    auto material = std::make_shared<NormalTextureMaterial>(std::move(shader), kMaterialCoefficients,
                                                            kSpecularExponent, std::move(diffuse), std::move(normals));
    OutlinedModel model;
    model.data = std::move(data);
    model.mesh = std::make_unique<Geometry>(glm::mat4(1.0f), model.data, std::move(material));
    model.mesh->setOutlineShader(std::move(outlineShader));
    return model;
}

}  // namespace

// The textures are loaded before the model, as the game has always done it.
OutlinedModel loadOutlinedModel(const std::string& modelPath, const std::string& diffuseTexture,
                                const std::string& normalTexture, std::shared_ptr<Shader> shader,
                                std::shared_ptr<Shader> outlineShader)
{
    auto diffuse = std::make_shared<Texture>(diffuseTexture);
    auto normals = std::make_shared<Texture>(normalTexture);
    return assemble(loadModel(modelPath), std::move(diffuse), std::move(normals), std::move(shader),
                    std::move(outlineShader));
}

OutlinedModel loadOutlinedModel(const std::string& modelPath, const std::string& diffuseTexture,
                                const std::string& normalTexture, std::shared_ptr<Shader> shader,
                                std::shared_ptr<Shader> outlineShader, AssetCache& assets)
{
    auto diffuse = assets.ddsTexture(diffuseTexture);
    auto normals = assets.ddsTexture(normalTexture);
    return assemble(assets.model(modelPath), std::move(diffuse), std::move(normals), std::move(shader),
                    std::move(outlineShader));
}

}  // namespace qel
