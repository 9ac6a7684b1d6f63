/*
 * Moves, turns and draws the ship. Each update turns the input into a wanted displacement, hands
 * it to the box controller and takes the resulting position back, then applies the mouse to the
 * angles. The drawing methods build their matrices from that position and those angles, and place
 * the one shared mesh anew before each draw.
 */
#include "scene/PlayerNode.h"

#include "physics/BoxController.h"
#include "physics/PhysicsScene.h"
#include "scene/LevelLayout.h"
#include "scene/MeshRadius.h"
#include "scene/OutlinedModel.h"
#include "scene/Transforms.h"

#include <cstdio>

namespace qel {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kQuarterTurn = 1.5707964f;

// The controller's failure message, as the game has always written it (24 bytes, the 0xF6 is
// a Windows-1252 o-umlaut, no line end).
void reportMissingController()
{
    static const char kMessage[] = "controler!!!!!!!!!1dr\xF6lf";
    // sizeof also counts the terminating null, so 25 - 1 leaves the 24 bytes of the message.
    std::fwrite(kMessage, 1, sizeof(kMessage) - 1, stderr);
    std::fflush(stderr);
}

}  // namespace

PlayerNode::PlayerNode(const glm::vec3& position, float yaw, float pitch, float roll, PhysicsScene& scene,
                       ControllerHitReport* report, std::shared_ptr<Shader> shader,
                       std::shared_ptr<Shader> outlineShader)
    : start{position, yaw, pitch, roll}, yaw(yaw), pitch(pitch), roll(roll)
{
    OutlinedModel model = loadOutlinedModel("Objects\\shipA_OBJ.obj", "ship\\s_1024_C.dds", "ship\\s_1024_N.dds",
                                            std::move(shader), std::move(outlineShader));
    radius = meshRadius(model.data);
    mesh = std::move(model.mesh);
    mesh->transform(rotation(kPi, {0.0f, 1.0f, 0.0f}));
    this->position = position;

    controller = scene.createBoxController(shipControllerDesc(position, report));
    if (controller == nullptr) {
        reportMissingController();
        return;
    }
    controller->getBody()->setName("Spaceship");
}

void PlayerNode::update(float dt, const InputState& input)
{
    const float speed = dt * kSpeed;
    const glm::vec3 old = position;
    // Both moves use the angles left by the previous update, since the mouse is applied last. With
    // dt = 0.02 and a full push forward the ship asks for 5 * 0.02 = 0.1 units.
    moveForward(speed * input.forwardAmount());
    moveRight(speed * input.rightAmount());
    if (controller != nullptr) {
        controller->move(position - old, 0.0f, dt);
        // The controller may stop short of the requested point, so its own position replaces the
        // one computed above; otherwise ship and box would drift apart.
        position = glm::vec3(controller->getPosition());
    }
    // A positive yaw turns left about +Y, hence the minus: 100 pixels to the right lower yaw by 5
    // degrees.
    yaw -= input.mouseDeltaX * kDegreesPerPixel;
    roll -= input.mouseDeltaY * kDegreesPerPixel;
}

void PlayerNode::restart(PhysicsScene& scene)
{
    position = start.position;
    yaw = start.yaw;
    pitch = start.pitch;
    roll = start.roll;
    // Otherwise a ship restarted with a vertical nose would strafe along the previous run's right
    // vector.
    forgetLastRight();
    if (controller != nullptr) {
        controller->setPosition(glm::dvec3(start.position));
        scene.dropContacts(*controller->getBody());
    }
}

glm::mat4 PlayerNode::getModelMatrix() const
{
    return translation(position) * eulerRotationDegrees(yaw, pitch, roll);
}

glm::quat PlayerNode::getOrientation() const
{
    return glm::normalize(glm::quat_cast(eulerRotationDegrees(yaw, pitch, roll)));
}

void PlayerNode::placeMesh()
{
    placeMeshAt(getModelMatrix());
}

void PlayerNode::placeMeshAt(const glm::mat4& nodeMatrix)
{
    mesh->setTransformMatrix(nodeMatrix * eulerRotation(kQuarterTurn, 0.0f, 0.0f));
}

void PlayerNode::drawMeshAt(const glm::vec3& position, const glm::quat& orientation)
{
    placeMeshAt(translation(position) * glm::mat4_cast(orientation));
    mesh->draw(glm::mat4(1.0f));
}

void PlayerNode::draw()
{
    // drawMeshAt leaves the mesh at the pose it was given, so the mesh must be put back at the
    // node first.
    placeMesh();
    mesh->draw(glm::mat4(1.0f));
}

void PlayerNode::drawOutline(glm::mat4 viewProjection)
{
    placeMesh();
    mesh->drawOutline(viewProjection, glm::mat4(1.0f));
}

}  // namespace qel
