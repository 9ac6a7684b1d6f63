// ConvexHull: a cooked convex hull, the shape of a dynamic body. Its collision points are
// stored around the centre of mass; the volume and the inertia for density 1 come with it.
// Shared (shared_ptr) by every body made from it; immutable after cooking.
#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

#include <memory>
#include <vector>

class btConvexHullShape;

namespace qel {

class ConvexHull {
public:
    // `vertices` (the hull's own) are relative to `centreOfMass`, a frame in the cooked points'
    // space; the collision surface lies `margin` outside their hull.
    ConvexHull(const std::vector<btVector3>& vertices, double margin, const btTransform& centreOfMass,
               double volume, const btVector3& inertiaPerMass);
    ~ConvexHull();
    ConvexHull(const ConvexHull&) = delete;
    ConvexHull& operator=(const ConvexHull&) = delete;

    // Never more than the cooking vertex limit.
    int getVertexCount() const;
    double getVolume() const { return volume_; }
    // In the frame of the cooked points.
    glm::dvec3 getCentreOfMass() const;
    // The farthest point of the collision surface in a direction, in the cooked points' frame.
    glm::dvec3 getSupportPoint(const glm::dvec3& direction) const;

    // Layer internals: the Bullet shape, centred on the centre of mass and aligned with the
    // principal axes, and where that frame lies.
    btConvexHullShape& bulletShape() { return *shape_; }
    const btTransform& centreOfMass() const { return centreOfMass_; }
    // Principal moments of inertia divided by the mass.
    const btVector3& inertiaPerMass() const { return inertiaPerMass_; }

private:
    std::unique_ptr<btConvexHullShape> shape_;
    btTransform centreOfMass_;
    double volume_;
    btVector3 inertiaPerMass_;
};

}  // namespace qel
