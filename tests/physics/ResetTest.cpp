// Putting the world back for a new run: a meteor and the ship's box put back at their starts
// move as fresh ones do, whatever the run before did to them (pushed, spun, in contact); the
// ship put back from the goal ends no trigger pair; a new run's tally starts from nothing.
#include "PhysicsTestLevel.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <iostream>

namespace qel {
namespace {

constexpr glm::vec3 kMeteorStart{0.0f, 0.0f, 45.0f};
constexpr glm::vec3 kMeteorVelocity{0.0f, 0.0f, -2.0f};
constexpr glm::dvec3 kBoxStart{0.1, 0.05, 48.0};

// Where a meteor stands and how it moves.
struct MeteorState {
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec3 spin;
};

// The box chases the meteor at 5 units a second for `frames` frames of 1/60 s, a step each.
MeteorState chase(test::PhysicsTestLevel& level, BoxController& ship, RigidBody& meteor, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        ship.move({0.0f, 0.0f, -5.0f / 60.0f}, 0.0f, 1.0f / 60.0f);
        level.scene.step();
    }
    return {meteor.getGlobalPose().position, meteor.getLinearVelocity(), meteor.getAngularVelocity()};
}

TEST(Reset, AMeteorAndTheBoxPutBackAtTheirStartsMoveAsFreshOnes)
{
    test::RecordingReports freshReports;
    test::PhysicsTestLevel fresh(&freshReports);
    RigidBody* freshMeteor = fresh.addMeteor("Meteor10", kMeteorStart, kMeteorVelocity);
    BoxController* freshShip = fresh.addShip(kBoxStart, &freshReports);
    const MeteorState expected = chase(fresh, *freshShip, *freshMeteor, 60);
    ASSERT_GT(freshReports.tally.getHitCount(), 0) << "the box must reach the meteor in the run compared";

    test::RecordingReports reports;
    test::PhysicsTestLevel level(&reports);
    RigidBody* meteor = level.addMeteor("Meteor10", kMeteorStart, kMeteorVelocity);
    BoxController* ship = level.addShip(kBoxStart, &reports);
    // A run that pushes the meteor and leaves the box pressing it, and the meteor spinning with
    // a force gathered for the next step.
    const MeteorState pushed = chase(level, *ship, *meteor, 100);
    ASSERT_GT(glm::distance(pushed.velocity, kMeteorVelocity), 1.0f) << "the run before must push the meteor";
    meteor->setAngularVelocity({1.0f, 2.0f, 3.0f});
    meteor->bulletBody().applyCentralForce(btVector3(0, 50, 0));

    meteor->setGlobalPose(Pose{kMeteorStart});
    meteor->setLinearVelocity(kMeteorVelocity);
    meteor->setAngularVelocity(glm::vec3(0.0f));
    meteor->clearForces();
    level.scene.dropContacts(*meteor);
    ship->setPosition(kBoxStart);
    level.scene.dropContacts(*ship->getBody());
    reports.tally = RunTally();

    const MeteorState again = chase(level, *ship, *meteor, 60);
    constexpr float kTolerance = 1e-4f;
    EXPECT_LT(glm::distance(again.position, expected.position), kTolerance);
    EXPECT_LT(glm::distance(again.velocity, expected.velocity), kTolerance);
    EXPECT_LT(glm::distance(again.spin, expected.spin), kTolerance);
    EXPECT_LT(glm::distance(ship->getPosition(), freshShip->getPosition()), 1e-6);
    EXPECT_EQ(reports.tally.getHitCount(), freshReports.tally.getHitCount());
}

TEST(Reset, TheShipPutBackFromTheGoalEndsNoPairAndCanEnterAgain)
{
    test::RecordingReports reports;
    test::PhysicsTestLevel level(&reports);
    level.addGoal();
    BoxController* ship = level.addShip({0, 0, -49.5}, &reports);
    ::testing::internal::CaptureStdout();
    ship->move({0, 0, -1}, 0.0f, 1.0f / 60.0f);
    level.scene.step();
    ASSERT_TRUE(reports.tally.isGoalReached());

    ship->setPosition(test::kShipStart);
    level.scene.dropContacts(*ship->getBody());
    reports.tally = RunTally();
    level.scene.step();
    level.scene.step();
    EXPECT_FALSE(reports.tally.isGoalReached()) << "the pair the run before left must not end the new run";

    ship->setPosition({0, 0, -49.5});
    ship->move({0, 0, -1}, 0.0f, 1.0f / 60.0f);
    level.scene.step();
    std::cout.flush();
    EXPECT_TRUE(reports.tally.isGoalReached());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Spaceship entered Goal\nSpaceship entered Goal\n");
    using Pair = std::pair<std::string, TriggerStatus>;
    EXPECT_EQ(reports.triggers,
              (std::vector<Pair>{{"Spaceship", TriggerStatus::Began}, {"Spaceship", TriggerStatus::Began}}));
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
