// The goal trigger: the ship flying down the tube is reported once as it crosses z = -50;
// meteors are reported too, and the game ignores them.
#include "PhysicsTestLevel.h"

#include <gtest/gtest.h>

#include <iostream>

namespace qel {
namespace {

constexpr double kFrameStep = 5.0 / 60.0;  // the pulled ship's motion per frame

TEST(Trigger, ShipFliesThroughTheTubeUntouchedAndEntersTheGoalOnce)
{
    test::RecordingReports reports;
    test::PhysicsTestLevel level(&reports);
    level.addTunnel();
    level.addGoal();
    BoxController* ship = level.addShip(test::kShipStart, &reports);

    ::testing::internal::CaptureStdout();
    double zWhenReported = 0.0;
    while (ship->getPosition().z > -52.0) {
        ship->move({0, 0, -kFrameStep}, 0.0f, 1.0f / 60.0f);
        level.scene.step();
        if (zWhenReported == 0.0 && !reports.triggers.empty()) {
            zWhenReported = ship->getPosition().z;
        }
    }
    std::cout.flush();
    const std::string output = ::testing::internal::GetCapturedStdout();

    EXPECT_TRUE(reports.hits.empty()) << "first touched: " << reports.hits.front();
    EXPECT_NEAR(ship->getPosition().x, 0.0, 1e-12);
    EXPECT_NEAR(ship->getPosition().y, 0.0, 1e-12);
    ASSERT_EQ(reports.triggers.size(), 1u);
    EXPECT_EQ(reports.triggers[0].first, "Spaceship");
    EXPECT_EQ(reports.triggers[0].second, TriggerStatus::Began);
    // Reported in the first step after the box's front face passed the plane.
    const double front = zWhenReported - 0.3;
    EXPECT_LT(front, -50.0);
    EXPECT_GE(front + kFrameStep, -50.0);
    EXPECT_TRUE(reports.tally.isGoalReached());
    EXPECT_EQ(output, "Spaceship entered Goal\n");
}

TEST(Trigger, ShipLeavingTheGoalEndsItsPair)
{
    test::RecordingReports reports;
    test::PhysicsTestLevel level(&reports);
    level.addGoal();
    BoxController* ship = level.addShip({0, 0, -49.5}, &reports);
    ::testing::internal::CaptureStdout();
    ship->move({0, 0, -1}, 0.0f, 1.0f / 60.0f);
    level.scene.step();
    level.scene.step();  // staying inside reports nothing new
    ship->move({0, 0, 1}, 0.0f, 1.0f / 60.0f);
    level.scene.step();
    std::cout.flush();
    // The game's report does not look at the status: leaving prints the message as well.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Spaceship entered Goal\nSpaceship entered Goal\n");
    using Pair = std::pair<std::string, TriggerStatus>;
    EXPECT_EQ(reports.triggers,
              (std::vector<Pair>{{"Spaceship", TriggerStatus::Began}, {"Spaceship", TriggerStatus::Ended}}));
}

TEST(Trigger, MeteorDriftingIntoTheGoalChangesNothing)
{
    test::RecordingReports reports;
    test::PhysicsTestLevel level(&reports);
    level.addTunnel();
    level.addGoal();
    level.addShip(test::kShipStart, &reports);
    level.addMeteor("Meteor19", {0.2f, 0.7f, -48.0f}, {0, 0, -2});

    ::testing::internal::CaptureStdout();
    for (int i = 0; i < 120; ++i) {
        level.scene.step();
    }
    std::cout.flush();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    ASSERT_FALSE(reports.triggers.empty());
    EXPECT_EQ(reports.triggers[0].first, "Meteor19");
    EXPECT_EQ(reports.triggers[0].second, TriggerStatus::Began);
    EXPECT_FALSE(reports.tally.isGoalReached());
}

}  // namespace
}  // namespace qel
