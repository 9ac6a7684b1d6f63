// PhysicsWorld: the physics objects every scene object shares, created first at start-up
// and released last, after the scene objects and before the window goes.
#pragma once

#include <memory>
#include <string>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace qel {

class ContactReportCallback;

class PhysicsWorld {
public:
    // The length of every simulation step, in seconds.
    static constexpr float kStepSeconds = 1.0f / 60.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Creates the foundation, the physics object and the cooking object. Returns "" or the
    // message of the fatal start-up failure.
    std::string createCore();
    // Creates the scene, zero gravity, reporting to the given callback (which outlives it).
    // Returns "" or the message of the fatal start-up failure.
    std::string createScene(ContactReportCallback& report);

    // Advances the scene by exactly one step of kStepSeconds and delivers its reports.
    void step();

    // Releases scene, dispatcher, cooking, physics and foundation in that order. Safe to call
    // twice; the destructor calls it.
    void release();

    btDiscreteDynamicsWorld* scene() const { return scene_.get(); }

private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> scene_;
};

}  // namespace qel
