// RigidBody: a Bullet rigid body with the name, material and pose conventions of the layer.
#include "physics/RigidBody.h"

#include "physics/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>

namespace qel {

RigidBody::RigidBody(RigidBodySetup setup)
    : kind_(setup.kind),
      trigger_(setup.trigger),
      material_(setup.material),
      shape_(std::move(setup.shape)),
      centreOfMass_(setup.centreOfMass)
{
    assert(shape_ && "a body needs a shape");
    assert((kind_ == BodyKind::Dynamic) == (setup.mass > 0.0) && "only dynamic bodies have mass");
    btRigidBody::btRigidBodyConstructionInfo info(setup.mass, nullptr, shape_.get(), setup.localInertia);
    info.m_startWorldTransform = setup.pose * centreOfMass_;
    info.m_friction = material_.dynamicFriction;
    info.m_restitution = material_.restitution;
    info.m_linearDamping = 0.0;
    info.m_angularDamping = 0.0;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);

    int flags = body_->getCollisionFlags();
    if (kind_ == BodyKind::Kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (trigger_) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    body_->setCollisionFlags(flags);
    // Nothing in the game ever rests for good: a slow drifting meteor must drift on, and the
    // ship's box must keep meeting the goal.
    body_->setActivationState(DISABLE_DEACTIVATION);
}

RigidBody::~RigidBody() = default;

double RigidBody::getMass() const
{
    const double inverse = body_->getInvMass();
    return inverse > 0.0 ? 1.0 / inverse : 0.0;
}

void RigidBody::setName(const char* name)
{
    if (name == nullptr) {
        name_.reset();
    } else {
        name_ = name;
    }
}

Pose RigidBody::getGlobalPose() const
{
    return toPose(body_->getWorldTransform() * centreOfMass_.inverse());
}

void RigidBody::setGlobalPose(const Pose& pose)
{
    const btTransform simulated = toBullet(pose) * centreOfMass_;
    body_->setWorldTransform(simulated);
    // Bullet interpolates from this transform too: without it the body would be drawn, and
    // kinematic velocities derived, from where it stood before.
    body_->setInterpolationWorldTransform(simulated);
    body_->activate(true);
}

glm::vec3 RigidBody::getLinearVelocity() const
{
    return toVec3(body_->getLinearVelocity());
}

void RigidBody::setLinearVelocity(const glm::vec3& velocity)
{
    assert(kind_ == BodyKind::Dynamic && "only dynamic bodies take a velocity");
    body_->setLinearVelocity(toBullet(velocity));
    body_->setInterpolationLinearVelocity(toBullet(velocity));
    body_->activate(true);
}

glm::vec3 RigidBody::getAngularVelocity() const
{
    return toVec3(body_->getAngularVelocity());
}

void RigidBody::setAngularVelocity(const glm::vec3& velocity)
{
    assert(kind_ == BodyKind::Dynamic && "only dynamic bodies take a velocity");
    body_->setAngularVelocity(toBullet(velocity));
    body_->setInterpolationAngularVelocity(toBullet(velocity));
    body_->activate(true);
}

void RigidBody::clearForces()
{
    body_->clearForces();
}

void RigidBody::setKinematicPose(const btTransform& pose)
{
    assert(kind_ == BodyKind::Kinematic && "only kinematic bodies are placed by hand");
    body_->setWorldTransform(pose * centreOfMass_);
}

RigidBody* RigidBody::fromBullet(const btCollisionObject& object)
{
    return static_cast<RigidBody*>(object.getUserPointer());
}

}  // namespace qel
