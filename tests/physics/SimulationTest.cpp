// The world and its bodies: fixed 1/60 s steps with no gravity, no damping and no sleep;
// poses of the cooked frame; mass from density; averaged materials; start-up and release.
#include "game/PhysicsWorld.h"
#include "scene/ContactReportCallback.h"

#include "PhysicsTestLevel.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

std::vector<glm::vec3> cubePoints(float side, const glm::vec3& centre)
{
    std::vector<glm::vec3> points;
    for (int i = 0; i < 8; ++i) {
        points.push_back(centre + side * (glm::vec3(i & 1, (i >> 1) & 1, (i >> 2) & 1) - 0.5f));
    }
    return points;
}

// How far from the tube's axis a body with this hull reaches, on the side it lies towards.
double radialReach(const Pose& pose, const ConvexHull& hull)
{
    const glm::vec3 outward = glm::normalize(glm::vec3(pose.position.x, pose.position.y, 0.0f));
    const glm::vec3 farthest = pose.rotation * glm::vec3(hull.getSupportPoint(glm::conjugate(pose.rotation) * outward));
    return glm::dot(pose.position + farthest, outward);
}

TEST(Simulation, DriftingBodyKeepsItsVelocityAndRestingBodyStays)
{
    test::PhysicsTestLevel level;
    RigidBody* drifting = level.addMeteor("Meteor10", {0, 0, 50}, {0, 0, -2});
    RigidBody* resting = level.addMeteor("Meteor1", {1, 0.5f, 1});

    for (int i = 0; i < 30; ++i) {
        level.scene.step();
    }
    expectNear(drifting->getGlobalPose().position, {0, 0, 49}, 1e-5f);
    expectNear(resting->getGlobalPose().position, {1, 0.5f, 1}, 0.0f);

    // Ten more seconds: nothing slows it down or puts it to sleep.
    for (int i = 0; i < 600; ++i) {
        level.scene.step();
    }
    expectNear(drifting->getLinearVelocity(), {0, 0, -2}, 1e-6f);
    expectNear(drifting->getGlobalPose().position, {0, 0, 29}, 1e-4f);
    expectNear(resting->getLinearVelocity(), {0, 0, 0}, 0.0f);
}

TEST(Simulation, VelocitySetOnABodyActsFromTheNextStep)
{
    test::PhysicsTestLevel level;
    RigidBody* meteor = level.addMeteor("Meteor1", {0, 0, 0});
    level.scene.step();
    meteor->setLinearVelocity({0, 6, 0});
    level.scene.step();
    expectNear(meteor->getGlobalPose().position, {0, 0.1f, 0}, 1e-6f);
}

TEST(Simulation, PoseIsThatOfTheCookedFrameNotOfTheCentreOfMass)
{
    test::PhysicsTestLevel level;
    const auto offCentre = level.cooking->cookConvexHull(cubePoints(1.0f, {3, 0, 0}));
    RigidBody* body = level.scene.addBody(
        level.physics.createDynamic(Pose{{0, 0, 10}}, offCentre, PhysicsMaterial{}, 1.0f));
    expectNear(body->getGlobalPose().position, {0, 0, 10}, 1e-6f);
    EXPECT_NEAR(glm::abs(body->getGlobalPose().rotation.w), 1.0f, 1e-6f);
}

TEST(Simulation, MassIsDensityTimesVolume)
{
    Physics physics;
    const auto hull = Cooking::create()->cookConvexHull(cubePoints(2.0f, {0, 0, 0}));
    EXPECT_NEAR(physics.createDynamic(Pose{}, hull, PhysicsMaterial{}, 1.0f)->getMass(), 8.0, 1e-9);
    EXPECT_NEAR(physics.createDynamic(Pose{}, hull, PhysicsMaterial{}, 0.5f)->getMass(), 4.0, 1e-9);
}

TEST(Simulation, TouchingMaterialsAverageTheirRestitution)
{
    // Two equal cubes meet head on at 1 unit/s each: with restitutions 0 and 1 averaged to
    // 0.5 they part at about half their closing speed (multiplied, they would not part at all;
    // Bullet's contact handling takes a little off the ideal bounce).
    test::PhysicsTestLevel level;
    const auto cube = level.cooking->cookConvexHull(cubePoints(0.5f, {0, 0, 0}));
    RigidBody* left = level.scene.addBody(level.physics.createDynamic(
        Pose{{-1, 0, 0}}, cube, PhysicsMaterial{0.0f, 0.0f, 0.0f}, 1.0f));
    RigidBody* right = level.scene.addBody(level.physics.createDynamic(
        Pose{{1, 0, 0}}, cube, PhysicsMaterial{0.0f, 0.0f, 1.0f}, 1.0f));
    left->setLinearVelocity({1, 0, 0});
    right->setLinearVelocity({-1, 0, 0});
    for (int i = 0; i < 120; ++i) {
        level.scene.step();
    }
    EXPECT_NEAR(left->getLinearVelocity().x, -0.5f, 0.1f);
    EXPECT_NEAR(right->getLinearVelocity().x, 0.5f, 0.1f);
}

TEST(Simulation, MeteorsBounceOffTheTubeWallAndEachOther)
{
    // Meteors thrown at the wall and at each other for a minute of game time never leave the
    // tube through its wall (the solver lets a hard impact overlap it by a few centimetres for
    // a step or two).
    test::PhysicsTestLevel level;
    level.addTunnel();
    const std::vector<std::pair<glm::vec3, glm::vec3>> throws = {
        {{0, 0, 0}, {3, 1, 0.5f}},  {{1, 0, 2}, {-2, 2, -0.5f}}, {{-1, 0.5f, 4}, {0, -4, -1}},
        {{0, -1, 6}, {1, 1, -2}},   {{0.5f, 0.5f, 8}, {-3, -3, 0}},
    };
    std::vector<RigidBody*> meteors;
    for (const auto& [position, velocity] : throws) {
        meteors.push_back(level.addMeteor("Meteor", position, velocity));
    }
    for (int i = 0; i < 3600; ++i) {
        level.scene.step();
        for (const RigidBody* meteor : meteors) {
            const Pose pose = meteor->getGlobalPose();
            if (std::abs(pose.position.z) > 49.0f) {
                continue;  // out through an open end
            }
            ASSERT_LT(radialReach(pose, *level.rockHull), 2.05) << "step " << i;
        }
    }
}

TEST(PhysicsWorld, CreatesStepsAndReleasesInOrder)
{
    ContactReportCallback report;
    PhysicsWorld world;
    EXPECT_EQ(world.createCore(), "");
    ASSERT_NE(world.physics(), nullptr);
    ASSERT_NE(world.cooking(), nullptr);
    EXPECT_EQ(world.createScene(report), "");
    ASSERT_NE(world.scene(), nullptr);

    const auto hull = world.cooking()->cookConvexHull(cubePoints(1.0f, {0, 0, 0}));
    RigidBody* body = world.scene()->addBody(world.physics()->createDynamic(Pose{}, hull, PhysicsMaterial{}, 1.0f));
    body->setLinearVelocity({0, 0, -60});
    world.step();
    expectNear(body->getGlobalPose().position, {0, 0, -1}, 1e-5f);

    world.release();
    EXPECT_EQ(world.scene(), nullptr);
    EXPECT_EQ(world.cooking(), nullptr);
    EXPECT_EQ(world.physics(), nullptr);
    world.release();  // a second release does nothing
}

}  // namespace
}  // namespace qel
