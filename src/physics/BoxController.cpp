// BoxController: collide-and-slide by box sweeps. Each sweep runs to the first surface in the
// way, backs off by the skin along that surface's normal and carries on with what is left of
// the motion, projected onto the surface (or onto the crease of two surfaces).
#include "physics/BoxController.h"

#include "physics/BulletMath.h"
#include "physics/CollisionGroups.h"
#include "physics/ControllerHitReport.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

namespace qel {

namespace {

// A sweep that starts touching a surface and moves along it (or away) may still report it at
// the very start of the motion; such hits block nothing.
constexpr double kStartFraction = 1e-5;
constexpr double kOpposingCosine = -1e-3;
// Motions shorter than this are not swept.
constexpr double kMinMotion = 1e-9;

// The first surface a sweep meets, skipping the box's own body, triggers and hits at the
// start that do not oppose the motion.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject& self)
        : ClosestConvexResultCallback(from, to), self_(self), direction_((to - from).normalized())
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &self_ && object->hasContactResponse();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        if (result.m_hitFraction < kStartFraction && normal.dot(direction_) > kOpposingCosine) {
            return m_closestHitFraction;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject& self_;
    btVector3 direction_;
};

// What is left of `motion` after meeting a surface with `normal`: the part along the surface,
// or along the crease it forms with the surface met before (`previous`, zero if none) when
// sliding along the new one would push back into the old one.
btVector3 slide(const btVector3& motion, const btVector3& normal, const btVector3& previous)
{
    const btScalar into = motion.dot(normal);
    if (into >= 0) {
        return motion;
    }
    const btVector3 along = motion - normal * into;
    if (previous.isZero() || along.dot(previous) >= 0) {
        return along;
    }
    btVector3 crease = previous.cross(normal);
    if (crease.length2() < SIMD_EPSILON) {
        return btVector3(0, 0, 0);
    }
    crease.normalize();
    return crease * motion.dot(crease);
}

}  // namespace

BoxController::BoxController(btDiscreteDynamicsWorld& world, const BoxControllerDesc& desc)
    : world_(world),
      box_(std::make_shared<btBoxShape>(
          btVector3(desc.halfForwardExtent, desc.halfHeight, desc.halfSideExtent))),
      orientation_(shortestArcQuat(btVector3(0, 1, 0), toBullet(desc.upDirection).normalized())),
      position_(toBullet(desc.position)),
      skin_(std::max<double>(desc.contactOffset, kMinSkin)),
      report_(desc.reportCallback)
{
    assert(desc.isValid());
    box_->setMargin(kEdgeRounding);

    RigidBodySetup setup;
    setup.kind = BodyKind::Kinematic;
    setup.shape = box_;
    setup.pose = boxPose(position_);
    setup.material = desc.material;
    body_ = std::make_unique<RigidBody>(std::move(setup));
    world_.addRigidBody(&body_->bulletBody(), collision::kCharacterGroup, collision::kCharacterMask);
}

BoxController::~BoxController()
{
    world_.removeRigidBody(&body_->bulletBody());
}

void BoxController::move(const glm::vec3& displacement, float minDist, float elapsedTime)
{
    const btVector3 start = position_;
    std::vector<const btCollisionObject*> reported;
    btVector3 remaining = toBullet(displacement);
    btVector3 previousNormal(0, 0, 0);
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
        const btScalar length = remaining.length();
        if (length < kMinMotion || length < minDist) {
            break;
        }
        const btVector3 target = position_ + remaining;
        SweepCallback hit(position_, target, body_->bulletBody());
        world_.convexSweepTest(box_.get(), boxPose(position_), boxPose(target), hit);
        if (!hit.hasHit()) {
            position_ = target;
            break;
        }
        const btVector3 normal = hit.m_hitNormalWorld.normalized();
        report(*hit.m_hitCollisionObject, hit.m_hitPointWorld, normal, remaining, reported);
        position_ += remaining * hit.m_closestHitFraction + normal * skin_;
        remaining = slide(remaining * (1 - hit.m_closestHitFraction), normal, previousNormal);
        previousNormal = normal;
    }
    body_->setKinematicPose(boxPose(position_));
    movedSinceStep_ += position_ - start;
    timeSinceStep_ += elapsedTime;
}

void BoxController::beginStep(double stepSeconds)
{
    const btVector3 velocity = timeSinceStep_ > 0.0 ? movedSinceStep_ / timeSinceStep_ : btVector3(0, 0, 0);
    body_->bulletBody().setLinearVelocity(velocity);
    stepMotion_ = velocity * stepSeconds;
    movedSinceStep_.setZero();
    timeSinceStep_ = 0.0;
}

void BoxController::endStep()
{
    // Only a box that moved in this step can have run into anything: a meteor drifting into a
    // box that stands still (parked under the debug camera, no key held, or held against the
    // pull) is not a hit, and a push report needs the box's motion as its direction.
    if (stepMotion_.length() < kMinMotion) {
        return;
    }
    const btCollisionObject& self = body_->bulletBody();
    btDispatcher& dispatcher = *world_.getDispatcher();
    std::vector<const btCollisionObject*> reported;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const bool selfFirst = manifold.getBody0() == &self;
        if (!selfFirst && manifold.getBody1() != &self) {
            continue;
        }
        const btCollisionObject& other = *(selfFirst ? manifold.getBody1() : manifold.getBody0());
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getAppliedImpulse() <= 0) {
                continue;
            }
            // The normal on body 1 points towards body 0: turned, if need be, to face the box.
            const btVector3 normal = selfFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            report(other, selfFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA(), normal,
                   stepMotion_, reported);
            break;
        }
    }
}

void BoxController::setPosition(const glm::dvec3& position)
{
    position_ = toBullet(position);
    const btTransform pose = boxPose(position_);
    body_->setKinematicPose(pose);
    body_->bulletBody().setInterpolationWorldTransform(pose);
    body_->bulletBody().setLinearVelocity(btVector3(0, 0, 0));
    movedSinceStep_.setZero();
    stepMotion_.setZero();
    timeSinceStep_ = 0.0;
}

glm::dvec3 BoxController::getPosition() const
{
    return toDvec3(position_);
}

glm::vec3 BoxController::getUpDirection() const
{
    return toVec3(quatRotate(orientation_, btVector3(0, 1, 0)));
}

glm::vec3 BoxController::getHalfExtents() const
{
    return toVec3(box_->getHalfExtentsWithMargin());
}

btTransform BoxController::boxPose(const btVector3& centre) const
{
    return btTransform(orientation_, centre);
}

void BoxController::report(const btCollisionObject& object, const btVector3& point, const btVector3& normal,
                           const btVector3& motion, std::vector<const btCollisionObject*>& reported)
{
    if (report_ == nullptr || std::find(reported.begin(), reported.end(), &object) != reported.end()) {
        return;
    }
    reported.push_back(&object);
    ControllerShapeHit hit;
    hit.controller = this;
    hit.body = RigidBody::fromBullet(object);
    hit.worldPosition = toDvec3(point);
    hit.worldNormal = toVec3(normal);
    hit.direction = toVec3(motion.normalized());
    hit.length = static_cast<float>(motion.length());
    report_->onShapeHit(hit);
}

}  // namespace qel
