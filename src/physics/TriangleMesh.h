// TriangleMesh: a cooked triangle mesh, the shape of a static body (the tube). It owns the
// vertex and index arrays that Bullet's mesh shape reads in place, so it is neither copied
// nor moved; bodies share it through shared_ptr.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace qel {

class TriangleMesh {
public:
    // Indices must be valid (the cooking checks them): three per triangle.
    TriangleMesh(const std::vector<glm::vec3>& points, const std::vector<std::uint32_t>& indices);
    ~TriangleMesh();
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    int getVertexCount() const { return static_cast<int>(coordinates_.size() / 3); }
    int getTriangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // Layer internals.
    btBvhTriangleMeshShape& bulletShape() { return *shape_; }

private:
    std::vector<double> coordinates_;  // x, y, z per vertex
    std::vector<int> indices_;         // three per triangle
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace qel
