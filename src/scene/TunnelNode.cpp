#include "scene/TunnelNode.h"

#include "physics/Cooking.h"
#include "physics/Physics.h"
#include "physics/PhysicsScene.h"
#include "render/Shapes.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"
#include "scene/Transforms.h"

#include <glm/gtc/quaternion.hpp>

#include <iostream>

namespace qel {

namespace {

constexpr float kQuarterTurn = 1.5707964f;
constexpr float kGoalZ = -50.0f;
const PhysicsMaterial kTunnelMaterial{0.5f, 0.5f, 0.5f};

}  // namespace

TunnelNode::TunnelNode(const glm::vec3& position, const Physics& physics, PhysicsScene& scene,
                       const Cooking& cooking, std::shared_ptr<Shader> shader)
{
    auto texture = std::make_shared<Texture>(kImageFile, "assets\\textures\\tunnel.png");
    auto material = std::make_shared<TextureMaterial>(std::move(shader), glm::vec3(0.5f), 2.0f, std::move(texture));
    // The generator's tube stands along Y; a quarter turn about X lays it along Z, for the
    // mesh and the body alike.
    const GeometryData tube = createCylinderGeometry(kSegments, kLength, kRadius);
    mesh = std::make_unique<Geometry>(glm::mat4(1.0f), tube, std::move(material));
    mesh->transform(rotation(kQuarterTurn, {1.0f, 0.0f, 0.0f}));
    this->position = position;
    radius = kLength;

    std::shared_ptr<TriangleMesh> triangles = cooking.cookTriangleMesh(tube.positions, tube.indices);
    if (!triangles) {
        std::cout << "error during tunnel cooking" << std::flush;
        return;
    }
    const Pose pose{position, glm::angleAxis(kQuarterTurn, glm::vec3(1.0f, 0.0f, 0.0f))};
    std::unique_ptr<RigidBody> body = physics.createStatic(pose, std::move(triangles), kTunnelMaterial);
    body->setName("Tunnel");
    actor = scene.addBody(std::move(body));
}

void TunnelNode::draw()
{
    mesh->setTransformMatrix(getModelMatrix());
    mesh->draw(glm::mat4(1.0f));
}

glm::mat4 TunnelNode::getModelMatrix() const
{
    return translation(position);
}

RigidBody* addGoalTrigger(const Physics& physics, PhysicsScene& scene)
{
    // The half-space lies behind the pose's +X axis; a quarter turn about -Y points that axis
    // along +Z, so the goal is everything beyond the plane z = -50.
    const Pose pose{{0.0f, 0.0f, kGoalZ}, glm::angleAxis(kQuarterTurn, glm::vec3(0.0f, -1.0f, 0.0f))};
    return scene.addBody(physics.createTriggerHalfSpace(pose, kTunnelMaterial));
}

}  // namespace qel
