// The report object's bookkeeping: which controller hits count, and when the goal is reached.
#include "scene/ContactReportCallback.h"

#include "physics/Cooking.h"
#include "physics/Physics.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace {

// Named bodies to report, made from one small hull and never simulated.
class ReportedBodies {
public:
    RigidBody& named(const char* name)
    {
        const std::string key = name ? name : "";
        auto found = bodies_.find(key);
        if (found == bodies_.end()) {
            auto body = physics_.createDynamic(Pose{}, hull_, PhysicsMaterial{}, 1.0f);
            body->setName(name);
            found = bodies_.emplace(key, std::move(body)).first;
        }
        return *found->second;
    }

private:
    Physics physics_;
    std::shared_ptr<ConvexHull> hull_ =
        Cooking::create()->cookConvexHull({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    std::map<std::string, std::unique_ptr<RigidBody>> bodies_;
};

struct HitCase {
    const char* label;
    std::vector<const char*> touched;  // nullptr: a body without a name
    int expectedCount;
    const char* expectedLastName;
};

void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.label;
}

class HitCounting : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitCounting, CountsANameOnlyWhenItDiffersFromTheLastCounted)
{
    ReportedBodies bodies;
    ContactReportCallback report;
    for (const char* name : GetParam().touched) {
        ControllerShapeHit hit;
        hit.body = &bodies.named(name);
        report.onShapeHit(hit);
    }
    EXPECT_EQ(report.getHitCount(), GetParam().expectedCount);
    if (GetParam().expectedLastName == nullptr) {
        EXPECT_EQ(report.getLastHitName(), nullptr);
    } else {
        ASSERT_NE(report.getLastHitName(), nullptr);
        EXPECT_STREQ(report.getLastHitName(), GetParam().expectedLastName);
    }
    EXPECT_FALSE(report.isGoalReached());
}

INSTANTIATE_TEST_SUITE_P(
    ContactReportCallback, HitCounting,
    ::testing::Values(
        HitCase{"NothingTouched", {}, 0, nullptr},
        HitCase{"FirstTouchCounts", {"Meteor1"}, 1, "Meteor1"},
        HitCase{"SameMeteorManyMovesCountsOnce", {"Meteor1", "Meteor1", "Meteor1", "Meteor1"}, 1, "Meteor1"},
        HitCase{"BackAndForthCountsEachChange", {"Meteor1", "Meteor2", "Meteor1"}, 3, "Meteor1"},
        HitCase{"TunnelNeverCounts", {"Tunnel", "Tunnel"}, 0, nullptr},
        HitCase{"TunnelBetweenTouchesOfOneMeteor", {"Meteor1", "Tunnel", "Meteor1"}, 1, "Meteor1"},
        HitCase{"NamelessFirstEqualsTheAbsentLastName", {nullptr}, 0, nullptr},
        HitCase{"NamelessAfterAMeteorCounts", {"Meteor1", nullptr, nullptr, "Meteor1"}, 3, "Meteor1"}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.label); });

struct TriggerCase {
    const char* label;
    std::vector<std::pair<const char*, TriggerStatus>> others;  // the body beside the trigger
    bool expectedGoal;
    int expectedMessages;
};

void PrintTo(const TriggerCase& c, std::ostream* os)
{
    *os << c.label;
}

class GoalDetection : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(GoalDetection, TheShipInAnyPairReachesTheGoalAndPrintsOncePerPair)
{
    ReportedBodies bodies;
    std::vector<TriggerPair> pairs;
    for (const auto& [name, status] : GetParam().others) {
        pairs.push_back({&bodies.named("Goal"), &bodies.named(name), status});
    }
    ContactReportCallback report;

    ::testing::internal::CaptureStdout();
    report.onTrigger(pairs);
    std::cout.flush();
    const std::string output = ::testing::internal::GetCapturedStdout();

    std::string expected;
    for (int i = 0; i < GetParam().expectedMessages; ++i) {
        expected += "Spaceship entered Goal\n";
    }
    EXPECT_EQ(output, expected);
    EXPECT_EQ(report.isGoalReached(), GetParam().expectedGoal);
    EXPECT_EQ(report.getHitCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ContactReportCallback, GoalDetection,
    ::testing::Values(
        TriggerCase{"ShipBegins", {{"Spaceship", TriggerStatus::Began}}, true, 1},
        TriggerCase{"StatusIsNotExamined", {{"Spaceship", TriggerStatus::Ended}}, true, 1},
        TriggerCase{"MeteorChangesNothing", {{"Meteor20", TriggerStatus::Began}}, false, 0},
        TriggerCase{"NamelessChangesNothing", {{nullptr, TriggerStatus::Began}}, false, 0},
        TriggerCase{"OncePerShipPair",
                    {{"Meteor20", TriggerStatus::Began}, {"Spaceship", TriggerStatus::Began},
                     {"Spaceship", TriggerStatus::Ended}},
                    true, 2}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace qel
