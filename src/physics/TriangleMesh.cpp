// TriangleMesh: copies the triangles and builds Bullet's bounding-volume tree over them.
#include "physics/TriangleMesh.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace qel {

TriangleMesh::TriangleMesh(const std::vector<glm::vec3>& points, const std::vector<std::uint32_t>& indices)
    : indices_(indices.begin(), indices.end())
{
    coordinates_.reserve(points.size() * 3);
    for (const glm::vec3& p : points) {
        // Each float is widened to a double and packed without gaps, which is the layout the 3 *
        // sizeof(double) stride below describes.
        coordinates_.insert(coordinates_.end(), {p.x, p.y, p.z});
    }

    btIndexedMesh mesh;
    mesh.m_numTriangles = getTriangleCount();
    // Bullet keeps this address and the one of the coordinates instead of copying, so neither
    // vector may be resized once the mesh is described.
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_numVertices = getVertexCount();
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(coordinates_.data());
    mesh.m_vertexStride = 3 * sizeof(double);
    mesh.m_vertexType = PHY_DOUBLE;

    arrays_ = std::make_unique<btTriangleIndexVertexArray>();
    arrays_->addIndexedMesh(mesh, PHY_INTEGER);
    // The tree is built inside this constructor, so the arrays must be complete by now. The flag
    // asks for quantized, more compact tree nodes.
    shape_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

TriangleMesh::~TriangleMesh() = default;

}  // namespace qel
