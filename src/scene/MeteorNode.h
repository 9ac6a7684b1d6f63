// MeteorNode: one of the twenty rocks floating in the tube. Drawn from the shared rock model
// with a normal-mapped material and an outline; a dynamic body with the model's convex hull
// moves it. Once the ship hits it, it stops drawing and its particle burst is drawn instead.
// Owns its mesh; the body belongs to the physics scene.
#pragma once

#include "render/Geometry.h"
#include "scene/SceneNode.h"

#include <memory>
#include <string>

namespace qel {

class AssetCache;
class Cooking;
class Physics;
class PhysicsScene;
class RigidBody;
class Shader;

class MeteorNode : public SceneNode {
public:
    // The box a meteor is kept in: |x| and |y| up to 3, |z| up to 51 (the tube is 2 wide and
    // ends at 50, so only a meteor leaving through an open end turns back at the box).
    static constexpr float kBoxHalfWidth = 3.0f;
    static constexpr float kBoxHalfLength = 51.0f;

    // Every meteor is made here: one allocation for the node and its count. `name` identifies
    // the meteor in the hit reports. The rock model and its two DDS textures come through
    // `assets`, which reads them once for all meteors; each meteor has its own textures, mesh
    // and hull. When its hull cannot be cooked, "error during meteor cooking" is printed and
    // the meteor has no body: it is drawn where it was made and never collides.
    static std::shared_ptr<MeteorNode> create(const std::string& name, const glm::vec3& position,
                                              const glm::vec3& velocity, const Physics& physics,
                                              PhysicsScene& scene, const Cooking& cooking, AssetCache& assets,
                                              std::shared_ptr<Shader> shader, std::shared_ptr<Shader> outlineShader);

    // While the body is outside the box on an axis, points that velocity component back
    // inwards (in the frame it crosses, a reversal; in later frames, whether or not a physics
    // step came between, it stays pointing in), then copies the body's position (never its
    // rotation).
    void update(float dt, const InputState& input) override;
    void draw() override;
    void drawOutline(glm::mat4 viewProjection) override;
    // Advances the burst and draws it at the meteor's position.
    void drawParticles(ParticleRenderer& particles, float dt, glm::mat4 viewProjection) override;
    // T(position): a meteor is always drawn unrotated.
    glm::mat4 getModelMatrix() const override;

    // Back where it was made, drifting as it was made, not destroyed: its body is put there at
    // once with its start velocity, no spin and no gathered force, and `scene` forgets its
    // contacts where it stood.
    void restart(PhysicsScene& scene);

    // The ship has hit it: from now on it is no longer drawn (its body stays).
    void setDestroyed() { destroyed = true; }
    bool isDestroyed() const { return destroyed; }
    const std::string& getName() const { return name; }
    // Null when the hull could not be cooked.
    RigidBody* getBody() const { return actor; }
    // The meteor's mesh, for inspection; the node keeps owning it.
    const Geometry& getMesh() const { return *mesh; }

    // Use create().
    MeteorNode(const std::string& name, const glm::vec3& position, const glm::vec3& velocity, const Physics& physics,
               PhysicsScene& scene, const Cooking& cooking, AssetCache& assets, std::shared_ptr<Shader> shader,
               std::shared_ptr<Shader> outlineShader);

private:
    std::string name;
    glm::vec3 startPosition;
    glm::vec3 startVelocity;
    std::unique_ptr<Geometry> mesh;
    RigidBody* actor = nullptr;  // owned by the physics scene
    bool destroyed = false;
};

}  // namespace qel
