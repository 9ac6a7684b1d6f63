// PhysicsScene: the simulated world. It owns every body and controller added to it, steps by
// exactly 1/60 s and, after each step, reports what the controllers' bodies pushed and the
// trigger pairs that changed. Released before
// the Cooking and the Physics it was made with.
#pragma once

#include "physics/BoxController.h"
#include "physics/BoxControllerDesc.h"
#include "physics/RigidBody.h"
#include "physics/SimulationEventCallback.h"
#include "physics/SimulationStep.h"

#include <memory>
#include <utility>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace qel {

class Physics;

class PhysicsScene {
public:
    // A scene without gravity. `events` (may be null) receives the trigger reports and must
    // outlive the scene; so must `physics`.
    PhysicsScene(Physics& physics, SimulationEventCallback* events);
    // Releases the controllers, then the bodies, then the world.
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // Takes the body into the simulation; the pointer stays valid as long as the scene.
    RigidBody* addBody(std::unique_ptr<RigidBody> body);

    // A box controller with its kinematic body in this scene; nullptr when the description is
    // not valid. The pointer stays valid as long as the scene.
    BoxController* createBoxController(const BoxControllerDesc& desc);

    // Advances the simulation by exactly kPhysicsStepSeconds, then has the controllers report the
    // bodies they pushed and reports the trigger pairs that began or ended touching.
    void step();

    // Forgets every contact of `body`: its contact points with the bodies it touched (so no
    // step pushes it apart from where it no longer is) and its trigger pairs (so the next step
    // reports no pair as ended). For a body just placed elsewhere at once.
    void dropContacts(RigidBody& body);

    std::size_t getBodyCount() const { return bodies_.size(); }

    // Layer internals.
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

private:
    using BodyPair = std::pair<const RigidBody*, const RigidBody*>;  // trigger, other

    // Bullet's hook at the start of each step: the controllers set their bodies' speeds.
    static void beforeStep(btDynamicsWorld* world, btScalar timeStep);

    std::vector<BodyPair> findTriggerContacts() const;
    void reportTriggerChanges();

    SimulationEventCallback* events_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<RigidBody>> bodies_;
    std::vector<std::unique_ptr<BoxController>> controllers_;
    std::vector<BodyPair> triggerContacts_;  // as found after the last step
};

}  // namespace qel
