// ModelLoader: Assimp's import of a model file, its first mesh copied into the game's record and
// fitted into the unit cube; the scene stays the importer's and is freed once copied.
#include "render/ModelLoader.h"

#include "util/Paths.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace qel {

namespace {

constexpr unsigned kImportFlags = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices |
                                  aiProcess_Triangulate | aiProcess_PreTransformVertices |
                                  aiProcess_SortByPType | aiProcess_FlipUVs;

// The pre-transform step brings the model into [-1, 1]; this halves it into a unit cube.
constexpr float kModelScale = 0.5f;

glm::vec3 toVec3(const aiVector3D& v) { return {v.x, v.y, v.z}; }

GeometryData copyMesh(const aiMesh& mesh)
{
    const unsigned count = mesh.mNumVertices;
    GeometryData data;
    data.positions.reserve(count);
    data.normals.reserve(count);
    data.uvs.reserve(count);
    const bool hasTangents = mesh.HasTangentsAndBitangents() && mesh.HasNormals() && mesh.HasTextureCoords(0);
    for (unsigned i = 0; i < count; ++i) {
        data.positions.push_back(toVec3(mesh.mVertices[i]) * kModelScale);
        data.normals.push_back(mesh.HasNormals() ? toVec3(mesh.mNormals[i]) : glm::vec3(0.0f));
        data.uvs.push_back(mesh.HasTextureCoords(0)
                               ? glm::vec2(mesh.mTextureCoords[0][i].x, mesh.mTextureCoords[0][i].y)
                               : glm::vec2(0.0f));
        if (hasTangents) {
            data.tangents.push_back(toVec3(mesh.mTangents[i]));
            data.bitangents.push_back(toVec3(mesh.mBitangents[i]));
        }
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(3 * static_cast<std::size_t>(mesh.mNumFaces));
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        // After triangulation a mesh of triangles has only these; a point or line mesh that
        // happens to come first has none and contributes nothing.
        if (face.mNumIndices >= 3) {
            indices.insert(indices.end(), face.mIndices, face.mIndices + 3);
        }
    }
    // The importer is not asked to validate its output: a face naming a vertex the mesh lacks
    // is dropped here.
    data.indices = completeTriangles(indices, count);
    return data;
}

// A mesh whose points all coincide is scaled by 1/0 when it is fitted into the unit cube, and
// a file may spell "nan" or a number beyond float's range: such positions can be neither
// drawn, nor bounded, nor given a collision hull.
bool positionsAreFinite(const GeometryData& data)
{
    return std::all_of(data.positions.begin(), data.positions.end(), [](const glm::vec3& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    });
}

// The importer's way of failing: the message on standard error, then the player gets time to
// read it (at the end of input this returns at once).
GeometryData failedImport(const std::string& message)
{
    std::cerr << message << std::endl;
    std::getchar();
    return {};
}

// The first mesh of the file, read through `importer`, which keeps the scene.
GeometryData importFirstMesh(const std::string& path, Assimp::Importer& importer)
{
    importer.SetPropertyInteger(AI_CONFIG_PP_PTV_NORMALIZE, 1);
    const aiScene* scene = importer.ReadFile(platformPath(path), kImportFlags);
    if (scene == nullptr) {
        return failedImport(importer.GetErrorString());
    }
    if (scene->mNumMeshes == 0) {
        return {};
    }
    GeometryData data = copyMesh(*scene->mMeshes[0]);
    if (!positionsAreFinite(data)) {
        return failedImport("Model has vertex positions that are not finite numbers: " + path);
    }
    return data;
}

}  // namespace

GeometryData loadModel(const std::string& path)
{
    Assimp::Importer importer;
    return loadModel(path, importer);
}

GeometryData loadModel(const std::string& path, Assimp::Importer& importer)
{
    GeometryData data = importFirstMesh(path, importer);
    importer.FreeScene();  // the record holds copies of all it needs
    return data;
}

}  // namespace qel
