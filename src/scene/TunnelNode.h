// TunnelNode: the level's tube, 100 units long and 2 in radius along the Z axis, drawn with
// the tunnel texture from inside and given a static body made of the very same triangles, so
// the ship and the meteors collide with its inner wall. Owns its mesh; the body belongs to the
// physics scene.
#pragma once

#include "render/Geometry.h"
#include "scene/SceneNode.h"

#include <memory>

namespace qel {

class Cooking;
class Physics;
class PhysicsScene;
class RigidBody;
class Shader;

class TunnelNode : public SceneNode {
public:
    static constexpr unsigned kSegments = 64;
    static constexpr float kLength = 100.0f;
    static constexpr float kRadius = 2.0f;

    // When the mesh cannot be cooked, "error during tunnel cooking" is printed and the tube
    // has no body: it is drawn but nothing collides with it.
    TunnelNode(const glm::vec3& position, const Physics& physics, PhysicsScene& scene, const Cooking& cooking,
               std::shared_ptr<Shader> shader);

    void update(float, const InputState&) override {}
    void draw() override;
    void drawOutline(glm::mat4) override {}
    void drawParticles(ParticleRenderer&, float, glm::mat4) override {}
    // T(position).
    glm::mat4 getModelMatrix() const override;

    // Null when the mesh could not be cooked.
    RigidBody* getBody() const { return actor; }
    // The tube's mesh, for inspection; the node keeps owning it.
    const Geometry& getMesh() const { return *mesh; }

private:
    std::unique_ptr<Geometry> mesh;
    RigidBody* actor = nullptr;  // owned by the physics scene
};

// The goal: a trigger filling every point with z < -50, just beyond the tube's far end. It has
// no name; crossing it is reported to the scene's event callback. Returns the body, which
// belongs to the scene.
RigidBody* addGoalTrigger(const Physics& physics, PhysicsScene& scene);

}  // namespace qel
