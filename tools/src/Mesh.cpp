/*
 * Collects vertices and index triples, then prints them as OBJ text. Callers add vertices first,
 * use the returned indices to form triangles, and may smooth a part once its triangles exist.
 * Indices stay valid because vertices are only ever appended.
 */
#include "Mesh.h"

#include <cstdio>
#include <map>
#include <tuple>

namespace qel::assets {

std::uint32_t Mesh::addVertex(const MeshVertex& vertex)
{
    vertices_.push_back(vertex);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void Mesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    indices_.insert(indices_.end(), {a, b, c});
}

void Mesh::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    // Both halves share the diagonal a–c and keep the corner order, so they face the same way.
    addTriangle(a, b, c);
    addTriangle(c, d, a);
}

void Mesh::smoothNormalsFrom(std::uint32_t first)
{
    using Key = std::tuple<float, float, float>;
    // Positions match by exact float equality, so seam copies must be computed identically to be
    // smoothed together.
    auto keyOf = [](const glm::vec3& p) { return Key{p.x, p.y, p.z}; };
    std::map<Key, glm::vec3> sums;
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const std::uint32_t i[3] = {indices_[t], indices_[t + 1], indices_[t + 2]};
        // Triangles touching an earlier vertex are skipped, which keeps previously added parts out
        // of this part's shading.
        if (i[0] < first || i[1] < first || i[2] < first) {
            continue;
        }
        // Left unnormalised: its length is twice the triangle's area, which supplies the
        // weighting.
        const glm::vec3 n = glm::cross(vertices_[i[1]].position - vertices_[i[0]].position,
                                       vertices_[i[2]].position - vertices_[i[0]].position);
        for (std::uint32_t k : i) {
            sums[keyOf(vertices_[k].position)] += n;
        }
    }
    for (std::uint32_t v = first; v < vertices_.size(); ++v) {
        const glm::vec3 sum = sums[keyOf(vertices_[v].position)];
        // A vertex without triangles, or whose normals cancel out, keeps the normal it had.
        if (glm::length(sum) > 0.0f) {
            vertices_[v].normal = glm::normalize(sum);
        }
    }
}

std::string Mesh::toObj(const std::string& objectName) const
{
    std::string text = "# " + objectName + ", made by qel-assetgen\no " + objectName + "\n";
    char line[128];
    for (const MeshVertex& v : vertices_) {
        std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", v.position.x, v.position.y, v.position.z);
        text += line;
    }
    for (const MeshVertex& v : vertices_) {
        std::snprintf(line, sizeof line, "vt %.6f %.6f\n", v.uv.x, 1.0f - v.uv.y);
        text += line;
    }
    for (const MeshVertex& v : vertices_) {
        std::snprintf(line, sizeof line, "vn %.6f %.6f %.6f\n", v.normal.x, v.normal.y, v.normal.z);
        text += line;
    }
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        // OBJ counts from 1. One number serves position, texture coordinate and normal because the
        // three lists are written in the same vertex order.
        const std::uint32_t a = indices_[t] + 1, b = indices_[t + 1] + 1, c = indices_[t + 2] + 1;
        std::snprintf(line, sizeof line, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a, a, a, b, b, b, c, c, c);
        text += line;
    }
    return text;
}

}  // namespace qel::assets
