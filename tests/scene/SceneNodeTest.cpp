// The shared matrix conventions, the base node's movement and the camera: pure math, no GL.
#include "scene/CameraNode.h"
#include "scene/SceneNode.h"
#include "scene/Transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace qel {
namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A root node placed by T(position) * E(yaw, pitch, roll), like the ship.
class TurnedNode : public SceneNode {
public:
    TurnedNode(glm::vec3 p, float yawDegrees, float pitchDegrees, float rollDegrees)
        : yaw(yawDegrees), pitch(pitchDegrees), roll(rollDegrees)
    {
        position = p;
    }
    void update(float, const InputState&) override {}
    void draw() override {}
    void drawOutline(glm::mat4) override {}
    void drawParticles(ParticleRenderer&, float, glm::mat4) override {}
    glm::mat4 getModelMatrix() const override
    {
        return translation(position) * eulerRotationDegrees(yaw, pitch, roll);
    }
    float yaw, pitch, roll;
};

TEST(Transforms, EulerRotationIsYawThenPitchThenRollAsWrittenOut)
{
    const float angles[][3] = {{0.3f, 0.0f, 0.0f}, {0.0f, 0.4f, 0.0f}, {0.0f, 0.0f, 0.5f}, {1.1f, -0.7f, 2.3f}};
    for (const auto& a : angles) {
        const float y = a[0], p = a[1], r = a[2];
        const glm::mat4 e = eulerRotation(y, p, r);
        expectNear(glm::vec3(e[0]), {std::cos(y) * std::cos(r) + std::sin(y) * std::sin(p) * std::sin(r),
                                     std::cos(p) * std::sin(r),
                                     -std::sin(y) * std::cos(r) + std::cos(y) * std::sin(p) * std::sin(r)});
        expectNear(glm::vec3(e[2]), {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)});
        EXPECT_EQ(e[3], glm::vec4(0, 0, 0, 1));
    }
}

TEST(SceneNode, FreshNodeAndParentChain)
{
    auto ship = std::make_shared<TurnedNode>(glm::vec3(0, 0, 53), 90.0f, 0.0f, 0.0f);
    auto child = std::make_shared<TurnedNode>(glm::vec3(-12, 0, 0), 0.0f, 0.0f, 0.0f);
    TurnedNode fresh(glm::vec3(0.0f), 0, 0, 0);
    EXPECT_EQ(fresh.getRadius(), 1.0f);

    EXPECT_EQ(child->getGlobalModelMatrix(), child->getModelMatrix());
    child->setParent(ship);
    EXPECT_EQ(child->getGlobalModelMatrix(), ship->getModelMatrix() * child->getModelMatrix());
    // 12 units behind a ship that faces -Z.
    expectNear(child->getWorldPosition(), {0, 0, 65});
}

TEST(SceneNode, MovesAlongItsOwnForwardAndRightAxes)
{
    struct Case {
        float yaw, pitch, roll;
        float forward, right;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {90, 0, 0, 2.5f, 0, {0, 0, 50.5f}},   // facing -Z
        {90, 0, 0, -2.5f, 0, {0, 0, 55.5f}},  // backwards
        {90, 0, 0, 0, 1.0f, {1, 0, 53}},      // its right is world +X
        {90, 0, 0, 0, -1.0f, {-1, 0, 53}},
        // Nose raised by roll: forward climbs, right stays horizontal.
        {90, 0, 30, 2.0f, 0, {0, 1.0f, 53 - 1.7320508f}},
        {90, 0, 30, 0, 1.0f, {1, 0, 53}},
    };
    for (const Case& c : cases) {
        TurnedNode node(glm::vec3(0, 0, 53), c.yaw, c.pitch, c.roll);
        node.moveForward(c.forward);
        node.moveRight(c.right);
        expectNear(node.getPosition(), c.expected);
    }
}

TEST(SceneNode, AVerticalForwardAxisKeepsTheLastRightVector)
{
    TurnedNode node(glm::vec3(0.0f), 90.0f, 0.0f, 45.0f);
    const glm::vec3 before = node.getRight();
    node.roll = 90.0f;  // nose straight up: no horizontal right vector exists
    const glm::vec3 right = node.getRight();
    EXPECT_EQ(right, before);
    EXPECT_FALSE(std::isnan(right.x) || std::isnan(right.y) || std::isnan(right.z));
}

TEST(CameraNode, SitsBehindTheShipAndLooksAlongItsForwardAxis)
{
    auto ship = std::make_shared<TurnedNode>(glm::vec3(0, 0, 53), 90.0f, 0.0f, 0.0f);
    CameraNode camera(glm::vec3(-12, 0, 0), 0.0f, 0.0f, 800.0f / 800.0f, 0.1f, 100.0f);
    camera.setParent(ship);
    expectNear(camera.getWorldPosition(), {0, 0, 65});

    const glm::mat4 p = camera.getProjectionMatrix();
    EXPECT_FLOAT_EQ(p[2][2], -100.1f / 99.9f);
    EXPECT_FLOAT_EQ(p[0][0], p[1][1]);  // aspect 1
    EXPECT_EQ(p[2][3], -1.0f);

    // A point ahead on the axis lands in the centre of the view, in front of the camera.
    const glm::vec4 ahead = camera.getViewProjectionMatrix() * glm::vec4(0, 0, 40, 1);
    EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y / ahead.w, 0.0f, 1e-5f);
    EXPECT_GT(ahead.w, 0.0f);
    // Up stays up and right stays right (world +X for a ship facing -Z).
    const glm::vec4 above = camera.getViewProjectionMatrix() * glm::vec4(0, 1, 40, 1);
    const glm::vec4 right = camera.getViewProjectionMatrix() * glm::vec4(1, 0, 40, 1);
    EXPECT_GT(above.y / above.w, 0.0f);
    EXPECT_GT(right.x / right.w, 0.0f);
}

TEST(CameraNode, TheViewNeverRollsWithTheShip)
{
    auto ship = std::make_shared<TurnedNode>(glm::vec3(0, 0, 53), 90.0f, 0.0f, 0.0f);
    CameraNode camera(glm::vec3(-12, 0, 0), 0.0f, 0.0f, 1.0f, 0.1f, 100.0f);
    camera.setParent(ship);
    ship->roll = 20.0f;
    const glm::vec4 horizonRight = camera.getViewProjectionMatrix() * glm::vec4(1, 0, 0, 0);
    EXPECT_NEAR(horizonRight.y, 0.0f, 1e-5f);
}

TEST(CameraNode, SkyMatrixIgnoresWhereTheCameraIs)
{
    CameraNode camera(glm::vec3(3, 4, 5), 30.0f, 10.0f, 1.0f, 0.1f, 100.0f);
    const glm::mat4 before = camera.getSkyViewProjectionMatrix();
    camera.setPosition(glm::vec3(-40, 2, 70));
    EXPECT_EQ(camera.getSkyViewProjectionMatrix(), before);
    camera.setYaw(50.0f);
    EXPECT_NE(camera.getSkyViewProjectionMatrix(), before);
}

TEST(CameraNode, FliesOnlyAsTheDebugCamera)
{
    CameraNode camera(glm::vec3(-12, 0, 0), 0.0f, 0.0f, 1.0f, 0.1f, 100.0f);
    InputState input;
    input.forward = true;
    input.right = true;
    input.mouseDeltaX = 20.0f;
    input.mouseDeltaY = -40.0f;
    camera.update(0.5f, input);
    EXPECT_EQ(camera.getPosition(), glm::vec3(-12, 0, 0));
    EXPECT_EQ(camera.getYaw(), 0.0f);
    EXPECT_EQ(camera.getPitch(), 0.0f);

    input.debugCam = true;
    camera.setDebugMode(true);
    camera.update(0.5f, input);
    // Forward is +X for yaw 0; right is +Z. Both steps are 2.5 units.
    expectNear(camera.getPosition(), {-9.5f, 0, 2.5f});
    EXPECT_FLOAT_EQ(camera.getYaw(), -1.0f);
    EXPECT_FLOAT_EQ(camera.getPitch(), 2.0f);

    // The stick alone, half back: half a step back along the forward axis.
    camera.setYaw(0.0f);
    camera.setPitch(0.0f);
    InputState stick;
    stick.debugCam = true;
    stick.stickForward = -0.5f;
    camera.update(0.5f, stick);
    expectNear(camera.getPosition(), {-10.75f, 0, 2.5f});
}

}  // namespace
}  // namespace qel
