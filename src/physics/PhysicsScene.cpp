// PhysicsScene: the Bullet dynamics world with explicit collision groups, fixed steps and
// trigger reports found from the contact manifolds after each step.
#include "physics/PhysicsScene.h"

#include "physics/CollisionGroups.h"
#include "physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

namespace qel {

namespace {

// The trigger flag is tested before the kind, so a static trigger gets the trigger group and mask,
// not the static ones.
std::pair<int, int> groupAndMask(const RigidBody& body)
{
    if (body.isTrigger()) {
        return {collision::kTriggerGroup, collision::kTriggerMask};
    }
    switch (body.getKind()) {
    case BodyKind::Dynamic:
        return {collision::kDynamicGroup, collision::kDynamicMask};
    case BodyKind::Kinematic:
        return {collision::kCharacterGroup, collision::kCharacterMask};
    case BodyKind::Static:
        // Static leaves the switch for the return below, which also gives the function a result on
        // every path.
        break;
    }
    return {collision::kStaticGroup, collision::kStaticMask};
}

// True when the manifold holds a point where the two objects overlap.
bool touches(const btPersistentManifold& manifold)
{
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        // Bullet keeps a contact point while the shapes are still slightly apart, so having a
        // point is not enough: a negative distance means overlap, and exactly 0 does not count.
        if (manifold.getContactPoint(i).getDistance() < 0) {
            return true;
        }
    }
    return false;
}

bool contains(const std::vector<std::pair<const RigidBody*, const RigidBody*>>& pairs,
              const std::pair<const RigidBody*, const RigidBody*>& pair)
{
    return std::find(pairs.begin(), pairs.end(), pair) != pairs.end();
}

}  // namespace

PhysicsScene::PhysicsScene(Physics& physics, SimulationEventCallback* events)
    : events_(events),
      dispatcher_(std::make_unique<btCollisionDispatcher>(&physics.collisionConfiguration())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        &physics.collisionConfiguration()))
{
    // Bullet gives a new world a downward gravity of its own, so it has to be zeroed explicitly.
    world_->setGravity(btVector3(0, 0, 0));
    // The last argument asks for the call before each tick instead of after it. Bullet stores
    // `this` as the world's user info, which is where beforeStep finds the scene again.
    world_->setInternalTickCallback(&PhysicsScene::beforeStep, this, true);
}

void PhysicsScene::beforeStep(btDynamicsWorld* world, btScalar timeStep)
{
    auto* scene = static_cast<PhysicsScene*>(world->getWorldUserInfo());
    for (const std::unique_ptr<BoxController>& controller : scene->controllers_) {
        controller->beginStep(timeStep);
    }
}

PhysicsScene::~PhysicsScene()
{
    // Controllers were built with a reference to the world, so they go while it still exists.
    controllers_.clear();
    for (auto it = bodies_.rbegin(); it != bodies_.rend(); ++it) {
        // The world holds plain pointers to the bodies; each is taken out before clear() below
        // deletes it.
        world_->removeRigidBody(&(*it)->bulletBody());
    }
    bodies_.clear();
    // The world points at the solver, broadphase and dispatcher without owning them, so it is
    // destroyed before all three.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
}

RigidBody* PhysicsScene::addBody(std::unique_ptr<RigidBody> body)
{
    assert(body);
    const auto [group, mask] = groupAndMask(*body);
    world_->addRigidBody(&body->bulletBody(), group, mask);
    // Only the unique_ptr moves. The RigidBody keeps its address, so the world's pointer and the
    // one returned here survive any growth of the vector.
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
}

BoxController* PhysicsScene::createBoxController(const BoxControllerDesc& desc)
{
    if (!desc.isValid()) {
        return nullptr;
    }
    controllers_.push_back(std::make_unique<BoxController>(*world_, desc));
    return controllers_.back().get();
}

void PhysicsScene::step()
{
    // With no sub-steps Bullet takes exactly one step of the given length.
    world_->stepSimulation(kPhysicsStepSeconds, 0);
    // The controllers finish after the world has moved, and before any trigger callback runs.
    for (const std::unique_ptr<BoxController>& controller : controllers_) {
        controller->endStep();
    }
    reportTriggerChanges();
}

void PhysicsScene::dropContacts(RigidBody& body)
{
    btRigidBody& object = body.bulletBody();
    // Removing the cached pairs also frees their contact manifolds, so no old contact point
    // reaches the solver.
    world_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                             dispatcher_.get());
    // Recomputes the body's broadphase box from its current transform, so new pairs are sought
    // around the new place.
    world_->updateSingleAabb(&object);
    // The second of a pair is the body that is not the trigger. A pair forgotten here is reported
    // as Began again if the next step still finds the two overlapping.
    triggerContacts_.erase(std::remove_if(triggerContacts_.begin(), triggerContacts_.end(),
                                          [&body](const BodyPair& pair) { return pair.second == &body; }),
                           triggerContacts_.end());
}

std::vector<PhysicsScene::BodyPair> PhysicsScene::findTriggerContacts() const
{
    std::vector<BodyPair> contacts;
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        // Every object in the world must carry its RigidBody as user pointer, as the result is
        // used without a null test.
        const RigidBody* body0 = RigidBody::fromBullet(*manifold.getBody0());
        const RigidBody* body1 = RigidBody::fromBullet(*manifold.getBody1());
        // Equal flags mean two triggers or two ordinary bodies; only a mixed pair is a trigger
        // contact.
        if (body0->isTrigger() == body1->isTrigger() || !touches(manifold)) {
            continue;
        }
        // Bullet may store the two bodies in either order. Putting the trigger first lets the same
        // contact compare equal from one step to the next.
        contacts.push_back(body0->isTrigger() ? BodyPair{body0, body1} : BodyPair{body1, body0});
    }
    return contacts;
}

// Compares this step's contacts with the last step's in both directions. With A and B touching
// before and B and C now, C is reported as Began, then A as Ended, and B not at all.
void PhysicsScene::reportTriggerChanges()
{
    std::vector<BodyPair> contacts = findTriggerContacts();
    std::vector<TriggerPair> changes;
    for (const BodyPair& pair : contacts) {
        if (!contains(triggerContacts_, pair)) {
            changes.push_back({pair.first, pair.second, TriggerStatus::Began});
        }
    }
    for (const BodyPair& pair : triggerContacts_) {
        if (!contains(contacts, pair)) {
            changes.push_back({pair.first, pair.second, TriggerStatus::Ended});
        }
    }
    // The new list is stored before the callback and even without a listener, so the next step
    // compares against this one.
    triggerContacts_ = std::move(contacts);
    if (events_ != nullptr && !changes.empty()) {
        events_->onTrigger(changes);
    }
}

}  // namespace qel
