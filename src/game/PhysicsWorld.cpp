// PhysicsWorld: creation in start-up order, release in reverse.
#include "game/PhysicsWorld.h"

#include "scene/ContactReportCallback.h"

#include <cassert>

namespace qel {

// Three owning pointers start empty: createCore fills physics and cooking, createScene builds the
// scene on that physics object, and step needs the scene.
PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld()
{
    release();
}

std::string PhysicsWorld::createCore()
{
    physics_ = std::make_unique<Physics>();
    cooking_ = Cooking::create();
    // On this failure physics_ stays set until release.
    if (!cooking_) {
        return "Failed to init PhysX Cooking";
    }
    return "";
}

std::string PhysicsWorld::createScene(ContactReportCallback& report)
{
    assert(physics_ && "createCore comes first");
    scene_ = std::make_unique<PhysicsScene>(*physics_, &report);
    return "";
}

void PhysicsWorld::step()
{
    assert(scene_);
    scene_->step();
}

void PhysicsWorld::release()
{
    // The scene was built from *physics_, so it goes first; resetting an empty pointer does
    // nothing.
    scene_.reset();
    cooking_.reset();
    physics_.reset();
}

}  // namespace qel
