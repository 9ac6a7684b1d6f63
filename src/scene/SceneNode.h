// SceneNode: the base of every object the frame loop updates and draws (ship, camera, meteors,
// tunnel): a position relative to an optional parent, a bounding-sphere radius and the five
// per-frame operations. Nodes are held through shared pointers; the parent link is strong.
#pragma once

#include "scene/InputState.h"

#include <glm/glm.hpp>

#include <memory>

namespace qel {

class ParticleRenderer;

class SceneNode {
public:
    explicit SceneNode(std::shared_ptr<SceneNode> parent = nullptr);
    virtual ~SceneNode() = default;
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    // Per-frame behaviour; dt is the last frame's duration in seconds.
    virtual void update(float dt, const InputState& input) = 0;
    // Draws the node's mesh; view, projection and lights are already set in its shader.
    virtual void draw() = 0;
    // The cel-shading outline pass of the node's mesh.
    virtual void drawOutline(glm::mat4 viewProjection) = 0;
    // Advances and draws a particle burst placed at the node.
    virtual void drawParticles(ParticleRenderer& particles, float dt, glm::mat4 viewProjection) = 0;
    // The node's transform relative to its parent.
    virtual glm::mat4 getModelMatrix() const = 0;

    // An empty pointer makes the node a root.
    void setParent(std::shared_ptr<SceneNode> newParent) { parent = std::move(newParent); }
    const std::shared_ptr<SceneNode>& getParent() const { return parent; }
    glm::vec3 getPosition() const { return position; }
    void setPosition(const glm::vec3& p) { position = p; }
    float getRadius() const { return radius; }
    void setRadius(float r) { radius = r; }

    // Parent chain times own model matrix, recomputed on every call.
    glm::mat4 getGlobalModelMatrix() const;
    glm::vec3 getWorldPosition() const;

    // Moves d along the node's world-space forward axis (its local +X, pitch and roll
    // included). Meant for root nodes, whose local and world positions coincide.
    void moveForward(float d);
    // The horizontal unit vector to the node's right, whatever its pitch or roll. While the
    // forward axis is vertical there is no such vector: the last one found is kept.
    glm::vec3 getRight() const;
    // position += getRight() * d.
    void moveRight(float d);

protected:
    // Forgets the right vector getRight() last found, as for a node just made.
    void forgetLastRight() { lastRight_ = kRightFacingX; }

    std::shared_ptr<SceneNode> parent;
    float radius = 1.0f;
    glm::vec3 position{0.0f};

private:
    // The unit vector opposite the forward axis, in world space.
    glm::vec3 backward() const;

    static constexpr glm::vec3 kRightFacingX{0.0f, 0.0f, 1.0f};  // the right vector of a node facing +X
    mutable glm::vec3 lastRight_ = kRightFacingX;
};

}  // namespace qel
