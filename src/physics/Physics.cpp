// Physics: the body factories and the process-wide material combine rules.
#include "physics/Physics.h"

#include "physics/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>

namespace qel {

namespace {

// Bullet multiplies the two coefficients by default; the game's materials average them.
btScalar averageFriction(const btCollisionObject* body0, const btCollisionObject* body1)
{
    return (body0->getFriction() + body1->getFriction()) / 2;
}

btScalar averageRestitution(const btCollisionObject* body0, const btCollisionObject* body1)
{
    return (body0->getRestitution() + body1->getRestitution()) / 2;
}

// Shares a shape that belongs to `owner`, keeping the owner alive as long as the shape is used.
template <typename Owner>
std::shared_ptr<btCollisionShape> shapeOf(std::shared_ptr<Owner> owner)
{
    btCollisionShape* shape = &owner->bulletShape();
    return std::shared_ptr<btCollisionShape>(std::move(owner), shape);
}

}  // namespace

Physics::Physics() : configuration_(std::make_unique<btDefaultCollisionConfiguration>())
{
    gCalculateCombinedFrictionCallback = averageFriction;
    gCalculateCombinedRestitutionCallback = averageRestitution;
}

Physics::~Physics() = default;

std::unique_ptr<RigidBody> Physics::createDynamic(const Pose& pose, std::shared_ptr<ConvexHull> hull,
                                                  const PhysicsMaterial& material, float density) const
{
    assert(density > 0.0f);
    if (!hull) {
        return nullptr;
    }
    RigidBodySetup setup;
    setup.kind = BodyKind::Dynamic;
    setup.pose = toBullet(pose);
    setup.centreOfMass = hull->centreOfMass();
    setup.mass = density * hull->getVolume();
    setup.localInertia = hull->inertiaPerMass() * setup.mass;
    setup.material = material;
    setup.shape = shapeOf(std::move(hull));
    return std::make_unique<RigidBody>(std::move(setup));
}

std::unique_ptr<RigidBody> Physics::createStatic(const Pose& pose, std::shared_ptr<TriangleMesh> mesh,
                                                 const PhysicsMaterial& material) const
{
    if (!mesh) {
        return nullptr;
    }
    RigidBodySetup setup;
    setup.kind = BodyKind::Static;
    setup.pose = toBullet(pose);
    setup.material = material;
    setup.shape = shapeOf(std::move(mesh));
    return std::make_unique<RigidBody>(std::move(setup));
}

std::unique_ptr<RigidBody> Physics::createTriggerHalfSpace(const Pose& pose, const PhysicsMaterial& material) const
{
    RigidBodySetup setup;
    setup.kind = BodyKind::Static;
    setup.pose = toBullet(pose);
    setup.material = material;
    setup.trigger = true;
    // Bullet's plane is solid behind its normal.
    setup.shape = std::make_shared<btStaticPlaneShape>(btVector3(1, 0, 0), 0);
    return std::make_unique<RigidBody>(std::move(setup));
}

}  // namespace qel
