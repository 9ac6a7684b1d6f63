/*
 * Derives a node's world placement and its movement axes from getModelMatrix(), which each
 * subclass supplies.
 */
#include "scene/SceneNode.h"

#include "scene/Transforms.h"

#include <cmath>

namespace qel {

namespace {

// Below this length the cross product with the up axis has no usable direction.
constexpr float kDegenerateLength = 1e-6f;

}  // namespace

SceneNode::SceneNode(std::shared_ptr<SceneNode> parent) : parent(std::move(parent)) {}

glm::mat4 SceneNode::getGlobalModelMatrix() const
{
    if (parent) {
        return parent->getGlobalModelMatrix() * getModelMatrix();
    }
    return getModelMatrix();
}

glm::vec3 SceneNode::getWorldPosition() const
{
    return glm::vec3(getGlobalModelMatrix() * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

glm::vec3 SceneNode::backward() const
{
    // With w = 0 the translation drops out and only the direction is turned.
    const glm::vec4 f = getGlobalModelMatrix() * glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f);
    return glm::vec3(f / glm::length(f));
}

void SceneNode::moveForward(float d)
{
    position -= backward() * d;
}

glm::vec3 SceneNode::getRight() const
{
    // A node facing +X has backward (-1, 0, 0), and up cross backward gives (0, 0, 1), its right.
    const glm::vec3 r = glm::cross(kWorldUp, backward());
    const float length = glm::length(r);
    // The length shrinks to zero as the nose nears vertical; dividing by it then would give a
    // meaningless vector.
    if (length > kDegenerateLength && std::isfinite(length)) {
        lastRight_ = r / length;
    }
    return lastRight_;
}

void SceneNode::moveRight(float d)
{
    position += getRight() * d;
}

}  // namespace qel
