// BoxController: the ship's box character controller. It moves by sweeping its box through
// the scene and sliding along what it meets, reports every body it touches, and carries a
// kinematic body of its own (so triggers see it and it pushes dynamic bodies). Owned by the
// PhysicsScene; it owns its body.
#pragma once

#include "physics/BoxControllerDesc.h"
#include "physics/RigidBody.h"

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

#include <memory>
#include <vector>

class btBoxShape;
class btDiscreteDynamicsWorld;

namespace qel {

class ControllerHitReport;

class BoxController {
public:
    // Sweeps never leave more than this between the box and what it touches.
    static constexpr double kMinSkin = 1e-3;
    // The box's edges and corners are rounded by this radius (within its extents): sweeps with
    // sharp boxes return unreliable normals.
    static constexpr double kEdgeRounding = 0.01;
    // Most sweeps one move takes (one slide along a wall, one along a crease, one spare).
    static constexpr int kMaxSweeps = 4;

    // Adds the box's body to `world`; the description must be valid.
    BoxController(btDiscreteDynamicsWorld& world, const BoxControllerDesc& desc);
    ~BoxController();
    BoxController(const BoxController&) = delete;
    BoxController& operator=(const BoxController&) = delete;

    // Moves the box by `displacement` (world units), stopping at static and dynamic bodies and
    // sliding along them; never passes through a surface however long the step. Stops early
    // once less than `minDist` of the motion is left. Calls the hit report once for every body
    // touched. `elapsedTime` is the frame time (seconds) the move stands for: it sets the
    // speed the body pushes with at the next step.
    void move(const glm::vec3& displacement, float minDist, float elapsedTime);

    // Called by the scene before each simulation step of `stepSeconds`. The body meets the world at the speed
    // of the moves made since the last step over the frame time they stand for (at rest when
    // there were none), not at their distance over one step's length: a long frame's move must
    // not become a blow that throws a meteor.
    void beginStep(double stepSeconds);

    // Called by the scene after each simulation step: when the box's body moved in that step,
    // reports every dynamic body it pushed, with the body's motion over the step as the hit's
    // direction and length. Bullet's solver acts on bodies a little before they touch, so a
    // meteor drifting just ahead of the box can be pushed away before any sweep reaches it; it
    // was run into all the same, and the report says so. A box that stood still in the step
    // reports nothing: whatever drifted into it did not run into it.
    void endStep();

    // Puts the box's centre at `position` at once, without sweeping: nothing is touched,
    // reported or pushed on the way, and the moves gathered for the next step are forgotten,
    // so its body meets the next step at rest. (PhysicsScene::dropContacts forgets the body's
    // contacts where it stood.)
    void setPosition(const glm::dvec3& position);
    // The centre of the box.
    glm::dvec3 getPosition() const;
    glm::vec3 getUpDirection() const;
    // Half extents along the box's forward, up and side axes.
    glm::vec3 getHalfExtents() const;
    // The gap the box keeps from what it touches.
    double getSkin() const { return skin_; }

    // The box's kinematic body: name it so that the reports can tell it apart.
    RigidBody* getBody() { return body_.get(); }

private:
    btTransform boxPose(const btVector3& centre) const;
    void report(const btCollisionObject& object, const btVector3& point, const btVector3& normal,
                const btVector3& motion, std::vector<const btCollisionObject*>& reported);

    btDiscreteDynamicsWorld& world_;
    std::shared_ptr<btBoxShape> box_;
    std::unique_ptr<RigidBody> body_;
    btQuaternion orientation_;  // turns +Y into the up direction
    btVector3 position_;
    btVector3 movedSinceStep_{0, 0, 0};  // world units
    btVector3 stepMotion_{0, 0, 0};      // the body's motion over the step being taken
    double timeSinceStep_ = 0.0;         // seconds of frame time those moves stand for
    double skin_;
    ControllerHitReport* report_;
};

}  // namespace qel
