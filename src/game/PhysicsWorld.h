// PhysicsWorld: the physics objects every scene object shares (physics, cooking, scene),
// created first at start-up and released last, after the scene objects and before the window
// goes. The scene nodes receive plain pointers to them and never release them.
#pragma once

#include "physics/Cooking.h"
#include "physics/Physics.h"
#include "physics/PhysicsScene.h"

#include <memory>
#include <string>

namespace qel {

class ContactReportCallback;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Creates the physics object and the cooking object. Returns "" or the message of the
    // fatal start-up failure.
    std::string createCore();
    // Creates the scene, zero gravity, reporting triggers to the given callback (which
    // outlives it). Needs createCore. Returns "" or the message of the fatal start-up failure.
    std::string createScene(ContactReportCallback& report);

    // Advances the scene by exactly one step of 1/60 s and delivers its reports.
    void step();

    // Releases the scene (its bodies and controllers first), the cooking and the physics, in
    // that order. Safe to call twice; the destructor calls it.
    void release();

    // Null before creation and after release.
    Physics* physics() const { return physics_.get(); }
    Cooking* cooking() const { return cooking_.get(); }
    PhysicsScene* scene() const { return scene_.get(); }

private:
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Cooking> cooking_;
    std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace qel
