/*
 * Ties a drawn rock to a physics body that moves it. The constructor loads the model, cooks a hull
 * from its vertices and hands the body to the scene, keeping a plain pointer. Each update then
 * turns the body back at the box and copies its position, from which the drawing methods build
 * their matrix, so update has to run before drawing for the picture to follow the physics.
 */
#include "scene/MeteorNode.h"

#include "effects/ParticleRenderer.h"
#include "physics/Cooking.h"
#include "physics/Physics.h"
#include "physics/PhysicsScene.h"
#include "scene/MeshRadius.h"
#include "scene/OutlinedModel.h"
#include "scene/Transforms.h"

#include <cmath>
#include <iostream>

namespace qel {

namespace {

constexpr float kDensity = 1.0f;

// Turns component `axis` of the body's velocity towards `sign` (+1 or -1), keeping its size.
void pointVelocity(RigidBody& body, int axis, float sign)
{
    glm::vec3 v = body.getLinearVelocity();
    v[axis] = sign * std::abs(v[axis]);
    body.setLinearVelocity(v);
}

}  // namespace

std::shared_ptr<MeteorNode> MeteorNode::create(const std::string& name, const glm::vec3& position,
                                               const glm::vec3& velocity, const Physics& physics, PhysicsScene& scene,
                                               const Cooking& cooking, AssetCache& assets,
                                               std::shared_ptr<Shader> shader, std::shared_ptr<Shader> outlineShader)
{
    return std::make_shared<MeteorNode>(name, position, velocity, physics, scene, cooking, assets, std::move(shader),
                                        std::move(outlineShader));
}

MeteorNode::MeteorNode(const std::string& name, const glm::vec3& position, const glm::vec3& velocity,
                       const Physics& physics, PhysicsScene& scene, const Cooking& cooking, AssetCache& assets,
                       std::shared_ptr<Shader> shader, std::shared_ptr<Shader> outlineShader)
    : name(name), startPosition(position), startVelocity(velocity)
{
    OutlinedModel model = loadOutlinedModel("Objects\\Meteor.obj", "meteor\\Meteor_d.dds", "meteor\\Meteor_n.dds",
                                            std::move(shader), std::move(outlineShader), assets);
    radius = meshRadius(model.data);
    mesh = std::move(model.mesh);
    // Set before the hull is cooked, so that a meteor left without a body still stands in its
    // place.
    this->position = position;

    std::shared_ptr<ConvexHull> hull = cooking.cookConvexHull(model.data.positions);
    if (!hull) {
        std::cout << "error during meteor cooking" << std::flush;
        return;
    }
    std::unique_ptr<RigidBody> body =
        physics.createDynamic(Pose{position}, std::move(hull), PhysicsMaterial{0.5f, 0.5f, 0.5f}, kDensity);
    body->setLinearVelocity(velocity);
    body->setName(name.c_str());
    // Ownership passes to the scene here, so actor is valid only as long as the scene keeps the
    // body.
    actor = scene.addBody(std::move(body));
}

void MeteorNode::restart(PhysicsScene& scene)
{
    // These two come before the null check so that a meteor without a body is restored as well.
    position = startPosition;
    destroyed = false;
    if (actor == nullptr) {
        return;
    }
    actor->setGlobalPose(Pose{startPosition});
    actor->setLinearVelocity(startVelocity);
    actor->setAngularVelocity(glm::vec3(0.0f));
    actor->clearForces();
    scene.dropContacts(*actor);
}

void MeteorNode::update(float /*dt*/, const InputState& /*input*/)
{
    if (actor == nullptr) {
        return;
    }
    const glm::vec3 p = actor->getGlobalPose().position;
    const float limits[3] = {kBoxHalfWidth, kBoxHalfWidth, kBoxHalfLength};
    for (int axis = 0; axis < 3; ++axis) {
        if (p[axis] > limits[axis]) {
            pointVelocity(*actor, axis, -1.0f);
        } else if (p[axis] < -limits[axis]) {
            // At z = -51.5 a velocity of -2 becomes +2. If the body is still outside next frame it
            // stays +2, where a plain negation would send it out again.
            pointVelocity(*actor, axis, 1.0f);
        }
    }
    position = p;
}

void MeteorNode::draw()
{
    // Only the drawing stops: update() still follows the body.
    if (destroyed) {
        return;
    }
    mesh->setTransformMatrix(getModelMatrix());
    mesh->draw(glm::mat4(1.0f));
}

void MeteorNode::drawOutline(glm::mat4 viewProjection)
{
    if (destroyed) {
        return;
    }
    mesh->setTransformMatrix(getModelMatrix());
    mesh->drawOutline(viewProjection, glm::mat4(1.0f));
}

void MeteorNode::drawParticles(ParticleRenderer& particles, float dt, glm::mat4 viewProjection)
{
    // The destroyed flag is not tested here, so the caller decides when the burst shows. Each call
    // advances it by dt, so a second call in a frame would run it too fast.
    particles.simulate(dt);
    particles.render(getModelMatrix(), viewProjection);
}

glm::mat4 MeteorNode::getModelMatrix() const
{
    return translation(position);
}

}  // namespace qel
