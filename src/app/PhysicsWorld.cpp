/*
 * Builds the Bullet world in two stages, createCore and then createScene, since the second passes
 * the first's configuration on by pointer; step needs both to have run.
 */
#include "app/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace qel {

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld()
{
    release();
}

std::string PhysicsWorld::createCore()
{
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    return "";
}

std::string PhysicsWorld::createScene(ContactReportCallback& /*report*/)
{
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    scene_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get());
    scene_->setGravity(btVector3(0, 0, 0));
    return "";
}

void PhysicsWorld::step()
{
    // Variable-step mode with no sub-steps: always exactly one step of the given length.
    scene_->stepSimulation(kStepSeconds, 0);
}

void PhysicsWorld::release()
{
    // Reverse order of creation: the world holds raw pointers to the others, so it must go before
    // them; resetting an empty pointer does nothing.
    scene_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    configuration_.reset();
}

}  // namespace qel
