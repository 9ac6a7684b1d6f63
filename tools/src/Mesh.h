// Mesh: a triangle mesh under construction (positions, normals, texture coordinates) and
// its Wavefront OBJ text. Texture coordinates are kept as the picture is stored, v = 0 at the
// top row; the OBJ gets v flipped, because the game's importer flips it back.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace qel::assets {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;  // (column, row) as fractions of the picture, row 0 at the top
};

class Mesh {
public:
    std::uint32_t addVertex(const MeshVertex& vertex);
    // Counter-clockwise seen from the side the surface faces.
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    // Gives every vertex from `first` on the area-weighted mean of the face normals of all
    // triangles that touch its position: smooth shading across texture seams.
    void smoothNormalsFrom(std::uint32_t first);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(vertices_.size()); }

    // One object, one group: Assimp imports it as a single mesh.
    std::string toObj(const std::string& objectName) const;

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace qel::assets
