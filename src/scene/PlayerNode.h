// PlayerNode: the spaceship. Drawn from the imported ship model with a normal-mapped material
// and an outline; moved through the physics scene's box controller, so the tube and the meteors
// stop it and every touch reaches the hit report. Owns its mesh; the controller belongs to the
// physics scene.
#pragma once

#include "render/Geometry.h"
#include "scene/SceneNode.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace qel {

class BoxController;
class ControllerHitReport;
class PhysicsScene;
class Shader;

class PlayerNode : public SceneNode {
public:
    static constexpr float kSpeed = 5.0f;             // world units per second
    static constexpr float kDegreesPerPixel = 0.05f;  // mouse turning

    // Angles in degrees. `report` (may be null) hears of every body the ship touches and must
    // outlive the scene. When the controller cannot be made, its message goes to standard
    // error and the ship flies on without colliding.
    PlayerNode(const glm::vec3& position, float yaw, float pitch, float roll, PhysicsScene& scene,
               ControllerHitReport* report, std::shared_ptr<Shader> shader, std::shared_ptr<Shader> outlineShader);

    // The keys and the left stick push the ship along its own axes (5 units a second at full
    // deflection); the controller decides where it ends up. The mouse and the right stick turn
    // it: right turns right, down lowers the nose.
    void update(float dt, const InputState& input) override;
    // Back where it was made, as it was made, its controller's box with it (at once, without
    // touching anything on the way; `scene` forgets the box's contacts where it stood).
    void restart(PhysicsScene& scene);
    void draw() override;
    void drawOutline(glm::mat4 viewProjection) override;
    void drawParticles(ParticleRenderer&, float, glm::mat4) override {}
    // T(position) * E(yaw, pitch, roll).
    glm::mat4 getModelMatrix() const override;
    // E(yaw, pitch, roll) as a unit quaternion: the ship's orientation in the world.
    glm::quat getOrientation() const;
    // Draws the ship's mesh, without its outline, as the ship would stand at `position` turned
    // by `orientation` (a ghost of the ship); the node itself stays where it is. One draw.
    void drawMeshAt(const glm::vec3& position, const glm::quat& orientation);

    float getYaw() const { return yaw; }
    float getPitch() const { return pitch; }
    float getRoll() const { return roll; }
    // Null when the controller could not be made.
    const BoxController* getController() const { return controller; }
    // The ship's mesh, for inspection; the node keeps owning it.
    const Geometry& getMesh() const { return *mesh; }

private:
    // Places the mesh at the node, with the extra quarter turn the model needs.
    void placeMesh();
    // The same for a node that would stand at `nodeMatrix`.
    void placeMeshAt(const glm::mat4& nodeMatrix);

    // Where and how the ship was made: a new run starts it there.
    struct Start {
        glm::vec3 position;
        float yaw, pitch, roll;
    };
    Start start;
    float yaw;    // degrees, turned by horizontal mouse motion
    float pitch;  // degrees, never changed after construction
    float roll;   // degrees, turned by vertical mouse motion (tilts the nose, forward is +X)
    BoxController* controller = nullptr;  // owned by the physics scene
    std::unique_ptr<Geometry> mesh;
};

}  // namespace qel
