// Putting the world back for a new run: a meteor and the ship put back at their starts by their
// own restart() move as fresh ones do, whatever the run before did to them (pushed, spun, in
// contact, destroyed); the ship and a meteor put back from the goal end no trigger pair; the
// a new run's tally starts from nothing. The nodes are the game's own, so they need a GL context for their meshes;
// their bodies live in the physics test level, whose reports are recorded.
#include "PhysicsTestLevel.h"
#include "physics/RigidBody.h"
#include "render/AssetCache.h"
#include "scene/MeteorNode.h"
#include "scene/NodeFixture.h"
#include "scene/PlayerNode.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <iostream>

namespace qel {
namespace {

constexpr glm::vec3 kMeteorStart{0.0f, 0.0f, 45.0f};
constexpr glm::vec3 kMeteorVelocity{0.0f, 0.0f, -2.0f};
constexpr glm::vec3 kShipStart{0.1f, 0.05f, 48.0f};
// Half a unit before the goal's plane at z = -50: the ship's box, 0.3 long each way, is outside.
constexpr glm::vec3 kShipBeforeGoal{0.0f, 0.0f, -49.5f};
// Beside it, a unit before the goal, drifting into it in about a quarter of a second.
constexpr glm::vec3 kMeteorBeforeGoal{1.5f, 0.0f, -49.0f};
constexpr float kFrame = 1.0f / 60.0f;

// Where a meteor stands and how it moves.
struct MeteorState {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec3 spin;
};

InputState forward()
{
    InputState input;
    input.forward = true;
    return input;
}

class Restart : public test::NodeFixture {
protected:
    std::shared_ptr<MeteorNode> makeMeteor(test::PhysicsTestLevel& level, glm::vec3 start = kMeteorStart)
    {
        return MeteorNode::create("Meteor10", start, kMeteorVelocity, level.physics, level.scene, *level.cooking,
                                  assets, shader, outlineShader);
    }
    // Facing down the tube, towards the goal, as the game's ship starts.
    std::shared_ptr<PlayerNode> makeShip(test::PhysicsTestLevel& level, test::RecordingReports& reports,
                                         glm::vec3 start)
    {
        return std::make_shared<PlayerNode>(start, 90.0f, 0.0f, 0.0f, level.scene, &reports, shader, outlineShader);
    }
    AssetCache assets;
};

// The ship flies at the meteor, full ahead, for `frames` frames of 1/60 s, a step each.
MeteorState chase(test::PhysicsTestLevel& level, PlayerNode& ship, MeteorNode& meteor, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        ship.update(kFrame, forward());
        level.scene.step();
        meteor.update(kFrame, InputState{});
    }
    const RigidBody& body = *meteor.getBody();
    return {body.getGlobalPose().position, body.getLinearVelocity(), body.getAngularVelocity()};
}

TEST_F(Restart, AMeteorAndTheShipPutBackAtTheirStartsMoveAsFreshOnes)
{
    test::RecordingReports freshReports;
    test::PhysicsTestLevel fresh(&freshReports);
    const std::shared_ptr<MeteorNode> freshMeteor = makeMeteor(fresh);
    const std::shared_ptr<PlayerNode> freshShip = makeShip(fresh, freshReports, kShipStart);
    ASSERT_NE(freshMeteor->getBody(), nullptr);
    const MeteorState expected = chase(fresh, *freshShip, *freshMeteor, 60);
    ASSERT_GT(freshReports.tally.getHitCount(), 0) << "the ship must reach the meteor in the run compared";

    test::RecordingReports reports;
    test::PhysicsTestLevel level(&reports);
    const std::shared_ptr<MeteorNode> meteor = makeMeteor(level);
    const std::shared_ptr<PlayerNode> ship = makeShip(level, reports, kShipStart);
    // A run that pushes the meteor and leaves the ship pressing it, destroyed, spinning and with
    // a force gathered for the next step.
    const MeteorState pushed = chase(level, *ship, *meteor, 100);
    ASSERT_GT(glm::distance(pushed.velocity, kMeteorVelocity), 1.0f) << "the run before must push the meteor";
    meteor->setDestroyed();
    meteor->getBody()->setAngularVelocity({1.0f, 2.0f, 3.0f});
    meteor->getBody()->bulletBody().applyCentralForce(btVector3(0, 50, 0));

    meteor->restart(level.scene);
    ship->restart(level.scene);
    reports.tally = RunTally();
    EXPECT_FALSE(meteor->isDestroyed());
    EXPECT_EQ(meteor->getPosition(), kMeteorStart);
    EXPECT_EQ(ship->getPosition(), kShipStart);

    const MeteorState again = chase(level, *ship, *meteor, 60);
    constexpr float kTolerance = 1e-4f;
    EXPECT_LT(glm::distance(again.position, expected.position), kTolerance);
    EXPECT_LT(glm::distance(again.velocity, expected.velocity), kTolerance);
    EXPECT_LT(glm::distance(again.spin, expected.spin), kTolerance);
    EXPECT_LT(glm::distance(ship->getController()->getPosition(), freshShip->getController()->getPosition()), 1e-6);
    EXPECT_EQ(reports.tally.getHitCount(), freshReports.tally.getHitCount());
}

TEST_F(Restart, TheShipAndAMeteorPutBackFromTheGoalEndNoPairAndTheShipCanEnterAgain)
{
    test::RecordingReports reports;
    test::PhysicsTestLevel level(&reports);
    level.addGoal();
    // Its start half a unit before the goal: a frame of 0.2 s full ahead takes it a unit on.
    const std::shared_ptr<PlayerNode> ship = makeShip(level, reports, kShipBeforeGoal);
    const std::shared_ptr<MeteorNode> meteor = makeMeteor(level, kMeteorBeforeGoal);
    ::testing::internal::CaptureStdout();
    ship->update(0.2f, forward());
    for (int frame = 0; frame < 30; ++frame) {
        level.scene.step();
        meteor->update(kFrame, InputState{});
    }
    // (No ASSERT while standard output is captured: its message would be swallowed.)
    EXPECT_TRUE(reports.tally.isGoalReached());
    EXPECT_EQ(reports.triggers.size(), 2u) << "the ship and the meteor must both be in the goal";

    ship->restart(level.scene);
    meteor->restart(level.scene);
    reports.tally = RunTally();
    level.scene.step();
    level.scene.step();
    EXPECT_FALSE(reports.tally.isGoalReached()) << "the pair the run before left must not end the new run";

    ship->update(0.2f, forward());
    level.scene.step();
    std::cout.flush();
    EXPECT_TRUE(reports.tally.isGoalReached());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Spaceship entered Goal\nSpaceship entered Goal\n");
    using Pair = std::pair<std::string, TriggerStatus>;
    EXPECT_EQ(reports.triggers, (std::vector<Pair>{{"Spaceship", TriggerStatus::Began},
                                                   {"Meteor10", TriggerStatus::Began},
                                                   {"Spaceship", TriggerStatus::Began}}));
}

TEST(Reset, ANewRunsTallyCountsTheMeteorTheRunBeforeHitLast)
{
    test::RecordingReports reports;
    test::PhysicsTestLevel level(&reports);
    RigidBody* meteor = level.addMeteor("Meteor9", {0.0f, 0.0f, 45.0f});
    BoxController* ship = level.addShip({0, 0, 46.2}, &reports);
    ship->move({0, 0, -1.0f}, 0.0f, 1.0f / 60.0f);
    ASSERT_EQ(reports.tally.getHitCount(), 1);
    reports.tally = RunTally();
    // The same meteor first in the new run counts: the last name went with the run before.
    ship->move({0, 0, -0.5f}, 0.0f, 1.0f / 60.0f);
    EXPECT_EQ(reports.tally.getHitCount(), 1);
    EXPECT_STREQ(reports.tally.getLastHitName(), "Meteor9");
    (void)meteor;
}

}  // namespace
}  // namespace qel
