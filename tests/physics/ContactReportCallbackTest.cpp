// The report object and the run's tally it fills: which controller hits count, when the goal is
// reached, and that nothing reaches a run the report is not attached to.
#include "scene/ContactReportCallback.h"

#include "physics/Cooking.h"
#include "physics/Physics.h"
#include "scene/RunTally.h"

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
    // Looks the body up by name and makes it on the first request only, so repeated names in a
    // case stand for one and the same body. A null name is filed under the empty key, while
    // setName still receives the null, so the body stays nameless. The returned reference holds
    // until the fixture goes, because adding further bodies moves none of those already stored.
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
    // Declared ahead of the hull and the bodies so that it is destroyed after them: members are
    // torn down in reverse order.
    Physics physics_;
    std::shared_ptr<ConvexHull> hull_ =
        Cooking::create()->cookConvexHull({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    std::map<std::string, std::unique_ptr<RigidBody>> bodies_;
};

// Fills in the body alone, which is all these tests set for a controller hit. The hit keeps a
// pointer, so the body has to outlive the call it is passed to.
ControllerShapeHit hitOn(RigidBody& body)
{
    ControllerShapeHit hit;
    hit.body = &body;
    return hit;
}

// What printing the goal's line looked like while `report` took `pairs`.
std::string printedFor(ContactReportCallback& report, const std::vector<TriggerPair>& pairs)
{
    ::testing::internal::CaptureStdout();
    report.onTrigger(pairs);
    // Text still sitting in the stream's buffer would miss the capture, so it is flushed before
    // the captured output is taken.
    std::cout.flush();
    return ::testing::internal::GetCapturedStdout();
}

struct HitCase {
    const char* label;
    std::vector<const char*> touched;  // nullptr: a body without a name
    int expectedCount;
    // Null means that the tally should hold no last name at all, which the test checks as a
    // separate branch.
    const char* expectedLastName;
};

// GoogleTest picks this overload up by argument type and prints the label in messages instead of
// the raw bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.label;
}

class HitCounting : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitCounting, CountsANameOnlyWhenItDiffersFromTheLastCounted)
{
    ReportedBodies bodies;
    RunTally tally;
    ContactReportCallback report;
    report.attach(&tally);
    // One report and one tally serve the whole sequence, since whether a touch counts depends on
    // the touches before it.
    for (const char* name : GetParam().touched) {
        report.onShapeHit(hitOn(bodies.named(name)));
    }
    EXPECT_EQ(tally.getHitCount(), GetParam().expectedCount);
    if (GetParam().expectedLastName == nullptr) {
        EXPECT_EQ(tally.getLastHitName(), nullptr);
    } else {
        ASSERT_NE(tally.getLastHitName(), nullptr);
        EXPECT_STREQ(tally.getLastHitName(), GetParam().expectedLastName);
    }
    EXPECT_FALSE(tally.isGoalReached());
}

// Meteor1, Meteor2, Meteor1 gives 3, as each name differs from the one counted before. With the
// Tunnel in between, the count stays 1: the Tunnel is skipped without replacing Meteor1 as the
// last name. Meteor1, null, null, Meteor1 gives 3, because the first null differs from Meteor1,
// the second equals the null now stored, and Meteor1 differs again. The labels become part of the
// test names, so they must be unique and hold no spaces.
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
    // Counted apart from the goal flag, which is either set or not: two pairs with the ship print
    // two lines but reach one goal.
    int expectedMessages;
};

void PrintTo(const TriggerCase& c, std::ostream* os)
{
    *os << c.label;
}

class GoalDetection : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(GoalDetection, TheShipInAnyPairReachesTheGoalAndPrintsOncePerPair)
{
    // Must outlive the pairs below, which hold plain pointers to its bodies.
    ReportedBodies bodies;
    std::vector<TriggerPair> pairs;
    for (const auto& [name, status] : GetParam().others) {
        pairs.push_back({&bodies.named("Goal"), &bodies.named(name), status});
    }
    RunTally tally;
    ContactReportCallback report;
    report.attach(&tally);

    std::string expected;
    for (int i = 0; i < GetParam().expectedMessages; ++i) {
        expected += "Spaceship entered Goal\n";
    }
    EXPECT_EQ(printedFor(report, pairs), expected);
    EXPECT_EQ(tally.isGoalReached(), GetParam().expectedGoal);
    // Trigger pairs leave the hit count alone, even when the body beside the trigger is a meteor.
    EXPECT_EQ(tally.getHitCount(), 0);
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

TEST(ContactReportCallback, WhatComesWithNoRunAttachedReachesNoRun)
{
    ReportedBodies bodies;
    const std::vector<TriggerPair> shipInGoal{{&bodies.named("Goal"), &bodies.named("Spaceship"), TriggerStatus::Began}};
    ContactReportCallback report;
    RunTally ended;
    report.attach(&ended);
    report.onShapeHit(hitOn(bodies.named("Meteor1")));
    // Stops here if the first hit did not count, since the checks after detaching would then prove
    // nothing.
    ASSERT_EQ(ended.getHitCount(), 1);

    // The run is over: the ship pressing on into other meteors and reaching the goal is dropped,
    // without the goal's line.
    report.attach(nullptr);
    report.onShapeHit(hitOn(bodies.named("Meteor2")));
    report.onShapeHit(hitOn(bodies.named("Meteor3")));
    EXPECT_EQ(printedFor(report, shipInGoal), "");
    EXPECT_EQ(ended.getHitCount(), 1);
    EXPECT_STREQ(ended.getLastHitName(), "Meteor1");
    EXPECT_FALSE(ended.isGoalReached());

    // The next run counts only what comes once it is attached, the meteor the run before hit
    // last included.
    RunTally next;
    report.attach(&next);
    // Meteor1 counts although it was the last name of the earlier run, because names are compared
    // with the attached tally, and this one starts without any.
    report.onShapeHit(hitOn(bodies.named("Meteor1")));
    EXPECT_EQ(next.getHitCount(), 1);
    EXPECT_EQ(printedFor(report, shipInGoal), "Spaceship entered Goal\n");
    EXPECT_TRUE(next.isGoalReached());
    EXPECT_EQ(ended.getHitCount(), 1);
    EXPECT_FALSE(ended.isGoalReached());
}

}  // namespace
}  // namespace qel
