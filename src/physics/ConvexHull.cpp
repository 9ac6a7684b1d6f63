// ConvexHull: owns the Bullet hull shape of a cooked convex hull.
#include "physics/ConvexHull.h"

#include "physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cassert>

namespace qel {

ConvexHull::ConvexHull(const std::vector<btVector3>& vertices, double margin, const btTransform& centreOfMass,
                       double volume, const btVector3& inertiaPerMass)
    : centreOfMass_(centreOfMass),
      volume_(volume),
      inertiaPerMass_(inertiaPerMass)
{
    assert(vertices.size() >= 4 && "cooking makes hulls with a volume");
    // The stride is a whole btVector3, so Bullet steps over the fourth component. It copies the
    // points; `vertices` may go afterwards.
    shape_ = std::make_unique<btConvexHullShape>(vertices.front().m_floats, static_cast<int>(vertices.size()),
                                                 static_cast<int>(sizeof(btVector3)));
    shape_->setMargin(margin);
}

// Defined here because deleting the shape needs its full type, which the header only declares.
ConvexHull::~ConvexHull() = default;

int ConvexHull::getVertexCount() const
{
    return shape_->getNumPoints();
}

glm::dvec3 ConvexHull::getCentreOfMass() const
{
    return toDvec3(centreOfMass_.getOrigin());
}

glm::dvec3 ConvexHull::getSupportPoint(const glm::dvec3& direction) const
{
    // The transposed basis, the inverse of a rotation, turns the direction into the principal-axis
    // frame; the point found, margin included, is then carried back.
    const btVector3 local = centreOfMass_.getBasis().transpose() * toBullet(direction);
    return toDvec3(centreOfMass_ * shape_->localGetSupportingVertex(local));
}

}  // namespace qel
