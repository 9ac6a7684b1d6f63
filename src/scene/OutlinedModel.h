// OutlinedModel: what the ship and the meteors are drawn from: an imported model with a
// normal-mapped material (colour and normal DDS textures) and the cel-shading outline.
#pragma once

#include "render/Geometry.h"
#include "render/GeometryData.h"

#include <memory>
#include <string>

namespace qel {

class AssetCache;
class Shader;

struct OutlinedModel {
    GeometryData data;               // as imported: the nodes take their radius and hulls from it
    std::unique_ptr<Geometry> mesh;  // owned by the node that draws it
};

// Paths as the game spells them: the model relative to the working directory, the textures
// relative to the texture folder. Failures are reported by the importer and the texture loader;
// the mesh is then empty or untextured.
OutlinedModel loadOutlinedModel(const std::string& modelPath, const std::string& diffuseTexture,
                                const std::string& normalTexture, std::shared_ptr<Shader> shader,
                                std::shared_ptr<Shader> outlineShader);

// The same for one of many objects drawn alike: the files are read through `assets`, once for
// all of them; the mesh and its textures are still this object's own.
OutlinedModel loadOutlinedModel(const std::string& modelPath, const std::string& diffuseTexture,
                                const std::string& normalTexture, std::shared_ptr<Shader> shader,
                                std::shared_ptr<Shader> outlineShader, AssetCache& assets);

}  // namespace qel
