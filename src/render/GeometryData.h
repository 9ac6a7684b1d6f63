// GeometryData: a triangle mesh on the CPU, as the shape generators and the model import
// produce it and a Geometry uploads it. A plain value, copied or moved freely.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace qel {

struct GeometryData {
    std::vector<glm::vec3> positions;     // model space
    std::vector<std::uint32_t> indices;   // triangle list, three per triangle
    std::vector<glm::vec3> normals;       // one per position
    std::vector<glm::vec2> uvs;           // one per position
    std::vector<glm::vec3> tangents;      // one per position, or empty
    std::vector<glm::vec3> bitangents;    // present exactly when tangents are
};

// The whole triangles of `indices` whose three indices all name one of `vertexCount` vertices,
// in their order; a triangle reaching past the vertices and a trailing part of one are left
// out. What may be handed to GL as an index buffer for that many vertices.
std::vector<std::uint32_t> completeTriangles(const std::vector<std::uint32_t>& indices, std::size_t vertexCount);

}  // namespace qel
