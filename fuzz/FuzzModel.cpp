// Fuzz target: the OBJ import of the ship and the meteors, and what the game does next with a
// model: its radius and its collision hull. What the importer returns can be uploaded as it is.
// One importer serves every input: making one builds every format reader Assimp has.
#include "FuzzFile.h"
#include "physics/Cooking.h"
#include "render/ModelLoader.h"
#include "scene/MeshRadius.h"

#include <assimp/Importer.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // A failed import waits for one character: at the end of input it returns at once.
    if (std::freopen("/dev/null", "r", stdin) == nullptr) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qel::fuzz::FuzzFile file("Objects/model.obj");
    static const std::unique_ptr<qel::Cooking> cooking = qel::Cooking::create();
    static Assimp::Importer importer;
    const qel::GeometryData model = qel::loadModel(file.write(data, size), importer);

    const std::size_t count = model.positions.size();
    const bool sameLengths = model.normals.size() == count && model.uvs.size() == count &&
                             (model.tangents.empty() || model.tangents.size() == count) &&
                             model.bitangents.size() == model.tangents.size() && model.indices.size() % 3 == 0;
    if (!sameLengths) {
        std::abort();
    }
    for (std::uint32_t index : model.indices) {
        if (index >= count) {
            std::abort();
        }
    }
    if (!std::isfinite(qel::meshRadius(model))) {
        std::abort();
    }
    cooking->cookConvexHull(model.positions);
    return 0;
}
