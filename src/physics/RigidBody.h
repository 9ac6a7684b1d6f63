// RigidBody: one body of the physics scene (static, dynamic, or the ship's kinematic box),
// with its name, material and shape. Made by Physics and owned by the PhysicsScene once added
// (a BoxController makes and owns its own); the scene nodes keep plain pointers to it.
#pragma once

#include "physics/PhysicsMaterial.h"
#include "physics/Pose.h"

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>

class btCollisionObject;
class btCollisionShape;
class btRigidBody;

namespace qel {

enum class BodyKind {
    Static,     // never moves (the tube, the goal)
    Dynamic,    // moved by the simulation (meteors)
    Kinematic,  // moved by its owner, pushes dynamic bodies (the ship's controller box)
};

// What a body is made from. Filled by the layer's factories (Physics, PhysicsScene).
struct RigidBodySetup {
    BodyKind kind = BodyKind::Static;
    // The shape, shared with whatever else keeps it alive (a cooked hull or mesh).
    std::shared_ptr<btCollisionShape> shape;
    btTransform pose = btTransform::getIdentity();
    // Where the centre of mass and the principal axes lie in the body's own frame: the
    // simulated transform is pose * centreOfMass.
    btTransform centreOfMass = btTransform::getIdentity();
    double mass = 0.0;  // 0 for static and kinematic bodies
    btVector3 localInertia{0, 0, 0};
    PhysicsMaterial material;
    bool trigger = false;  // reports overlaps, takes no part in contacts
};

class RigidBody {
public:
    explicit RigidBody(RigidBodySetup setup);
    ~RigidBody();
    RigidBody(const RigidBody&) = delete;
    RigidBody& operator=(const RigidBody&) = delete;

    BodyKind getKind() const { return kind_; }
    bool isTrigger() const { return trigger_; }
    const PhysicsMaterial& getMaterial() const { return material_; }
    double getMass() const;

    // The name that the collision and trigger reports give back; nullptr when it has none.
    // The body keeps its own copy of the string.
    const char* getName() const { return name_ ? name_->c_str() : nullptr; }
    void setName(const char* name);

    // The pose of the body's own frame (the frame its shape was cooked in), not of its centre
    // of mass.
    Pose getGlobalPose() const;

    // Places the body's own frame at `pose` at once, without sweeping or pushing anything on
    // the way (a new run puts every body back at its start). Its contacts stay as they were
    // until PhysicsScene::dropContacts or the next step.
    void setGlobalPose(const Pose& pose);

    // Velocity of the centre of mass, world units per second.
    glm::vec3 getLinearVelocity() const;
    // Dynamic bodies only. Bodies never sleep, so the new velocity acts from the next step.
    void setLinearVelocity(const glm::vec3& velocity);
    // Spin about the centre of mass, radians per second about each world axis.
    glm::vec3 getAngularVelocity() const;
    // Dynamic bodies only, as setLinearVelocity.
    void setAngularVelocity(const glm::vec3& velocity);
    // Forgets the forces and torques gathered for the next step.
    void clearForces();

    // Layer internals.
    // Moves a kinematic body; Bullet derives its velocity from the motion between two steps.
    void setKinematicPose(const btTransform& pose);
    btRigidBody& bulletBody() { return *body_; }
    const btRigidBody& bulletBody() const { return *body_; }
    // The body a Bullet collision object belongs to; nullptr for objects not made by the layer.
    static RigidBody* fromBullet(const btCollisionObject& object);

private:
    BodyKind kind_;
    bool trigger_;
    PhysicsMaterial material_;
    std::optional<std::string> name_;
    std::shared_ptr<btCollisionShape> shape_;
    btTransform centreOfMass_;
    std::unique_ptr<btRigidBody> body_;
};

}  // namespace qel
