// Physics: makes the bodies of the game (dynamic from a cooked hull, static from a cooked
// mesh, the trigger half-space) and owns the collision configuration every scene shares.
// Made once at start-up, released after the scene and the cooking.
#pragma once

#include "physics/ConvexHull.h"
#include "physics/PhysicsMaterial.h"
#include "physics/Pose.h"
#include "physics/RigidBody.h"
#include "physics/TriangleMesh.h"

#include <memory>

class btDefaultCollisionConfiguration;

namespace qel {

class Physics {
public:
    // Also makes touching materials combine by averaging their friction and their
    // restitution, for every scene in the process.
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // A body that the simulation moves; its mass is density times the hull's volume. The
    // pose places the hull's own frame (the frame of the points it was cooked from). Null when
    // there is no hull (its cooking failed).
    std::unique_ptr<RigidBody> createDynamic(const Pose& pose, std::shared_ptr<ConvexHull> hull,
                                             const PhysicsMaterial& material, float density) const;

    // A body that never moves. Null when there is no mesh (its cooking failed).
    std::unique_ptr<RigidBody> createStatic(const Pose& pose, std::shared_ptr<TriangleMesh> mesh,
                                            const PhysicsMaterial& material) const;

    // A trigger filling the half-space behind the pose's local +X axis (the plane through the
    // pose's position). It reports bodies that begin or end touching it and stops nothing.
    std::unique_ptr<RigidBody> createTriggerHalfSpace(const Pose& pose, const PhysicsMaterial& material) const;

    // Layer internals.
    btDefaultCollisionConfiguration& collisionConfiguration() { return *configuration_; }

private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
};

}  // namespace qel
