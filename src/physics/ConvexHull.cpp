// ConvexHull: owns the Bullet hull shape of a cooked convex hull.
#include "physics/ConvexHull.h"

#include "physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cassert>

namespace qel {

ConvexHull::ConvexHull(int vertexCount, const std::vector<btVector3>& collisionPoints, double margin,
                       const btTransform& centreOfMass, double volume, const btVector3& inertiaPerMass)
    : vertexCount_(vertexCount),
      centreOfMass_(centreOfMass),
      volume_(volume),
      inertiaPerMass_(inertiaPerMass)
{
    assert(collisionPoints.size() >= 4 && "cooking makes hulls with a volume");
    shape_ = std::make_unique<btConvexHullShape>(collisionPoints.front().m_floats,
                                                 static_cast<int>(collisionPoints.size()),
                                                 static_cast<int>(sizeof(btVector3)));
    shape_->setMargin(margin);
}

ConvexHull::~ConvexHull() = default;

glm::dvec3 ConvexHull::getCentreOfMass() const
{
    return toDvec3(centreOfMass_.getOrigin());
}

glm::dvec3 ConvexHull::getSupportPoint(const glm::dvec3& direction) const
{
    const btVector3 local = centreOfMass_.getBasis().transpose() * toBullet(direction);
    return toDvec3(centreOfMass_ * shape_->localGetSupportingVertex(local));
}

}  // namespace qel
