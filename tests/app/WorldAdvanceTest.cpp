// The real level advanced frame by frame as the game does it, without drawing: the first frame
// moves nothing, the meteors stay in their box at a high frame rate, and a stalled frame
// neither jumps the ship nor throws the meteor it meets.
#include "app/FrameTiming.h"
#include "app/Level.h"
#include "app/PhysicsWorld.h"
#include "app/Settings.h"
#include "app/WorldAdvance.h"
#include "physics/RigidBody.h"
#include "scene/ContactReportCallback.h"
#include "scene/RunTally.h"
#include "scene/LevelLayout.h"
#include "support/GlContext.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qel {
namespace {

class LevelWorld : public test::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        cwd = std::make_unique<test::ScopedWorkingDirectory>(QEL_RUN_DIR);
        ASSERT_EQ(physics.createCore(), "");
        report.attach(&tally);
        ASSERT_EQ(physics.createScene(report), "");
        level = std::make_unique<Level>(Settings{}, physics, report);
    }
    void TearDown() override
    {
        level.reset();
        physics.release();
        cwd.reset();
        GlTest::TearDown();
    }

    // One frame of the game's loop, ending `seconds` after the last.
    void playFrame(double seconds, const InputState& input)
    {
        advanceWorld(*level, physics, timing, input);
        now += seconds;
        timing.endFrame(now);
    }

    float fastestMeteor() const
    {
        float fastest = 0.0f;
        for (const auto& meteor : level->meteors) {
            fastest = std::max(fastest, glm::length(meteor->getBody()->getLinearVelocity()));
        }
        return fastest;
    }

    std::unique_ptr<test::ScopedWorkingDirectory> cwd;
    RunTally tally;  // what the report counted
    ContactReportCallback report;
    PhysicsWorld physics;
    std::unique_ptr<Level> level;
    double now = 0.0;
    FrameTiming timing{0.0};
};

TEST_F(LevelWorld, TheFirstFrameMovesNothing)
{
    // The first frame has no frame before it to take a duration from: the pulled ship, the
    // meteors and the physics all wait for the second.
    std::vector<glm::vec3> meteorsBefore;
    for (const auto& meteor : level->meteors) {
        meteorsBefore.push_back(meteor->getBody()->getGlobalPose().position);
    }
    InputState pulled;
    pulled.forward = true;
    FrameTiming fresh(42.0);
    advanceWorld(*level, physics, fresh, pulled);
    EXPECT_EQ(level->ship->getPosition(), kShipStart);
    for (std::size_t i = 0; i < meteorsBefore.size(); ++i) {
        EXPECT_EQ(level->meteors[i]->getBody()->getGlobalPose().position, meteorsBefore[i])
            << level->meteors[i]->getName();
    }
}

TEST_F(LevelWorld, MeteorsStayInTheirBoxAtTwoHundredAndFortyFramesASecond)
{
    // A minute of play with the ship standing still and four frames between two steps. The
    // meteors at the tube's ends drift out of it, one at each end, and must turn back.
    level->meteorsByName.at("Meteor10")->getBody()->setLinearVelocity({0, 0, 3});
    level->meteorsByName.at("Meteor20")->getBody()->setLinearVelocity({0, 0, -3});
    const glm::vec3 box(MeteorNode::kBoxHalfWidth, MeteorNode::kBoxHalfWidth, MeteorNode::kBoxHalfLength);
    for (int frame = 0; frame < 240 * 60; ++frame) {
        playFrame(1.0 / 240, InputState{});
        for (const auto& meteor : level->meteors) {
            const glm::vec3 oneStep = glm::abs(meteor->getBody()->getLinearVelocity()) / 60.0f;
            const glm::vec3 p = glm::abs(meteor->getPosition());
            ASSERT_TRUE(glm::all(glm::lessThanEqual(p, box + oneStep + 1e-3f)))
                << meteor->getName() << " left its box at frame " << frame << ": (" << meteor->getPosition().x
                << ", " << meteor->getPosition().y << ", " << meteor->getPosition().z << ")";
        }
    }
}

TEST_F(LevelWorld, AStalledFrameNeitherJumpsTheShipNorThrowsTheMeteorItMeets)
{
    InputState pulled;
    pulled.forward = true;
    // At 60 frames a second until the ship is about to catch Meteor10, which drifts ahead of it.
    const MeteorNode& meteor = *level->meteorsByName.at("Meteor10");
    while (level->ship->getPosition().z - meteor.getPosition().z > 1.0f) {
        playFrame(1.0 / 60, pulled);
        ASSERT_LT(now, 5.0) << "the ship never came near Meteor10";
    }
    // Two seconds go by in one frame, as when the window is dragged or the process stopped.
    playFrame(2.0, pulled);
    const glm::vec3 before = level->ship->getPosition();
    playFrame(1.0 / 60, pulled);
    EXPECT_LE(glm::distance(level->ship->getPosition(), before), 0.5f + 1e-4f);
    // The frames after it push the meteor at no more than the ship's own speed allows.
    for (int frame = 0; frame < 30; ++frame) {
        playFrame(1.0 / 60, pulled);
        EXPECT_LT(fastestMeteor(), 10.0f) << "frame " << frame << " after the stall";
    }
    EXPECT_GE(tally.getHitCount(), 1) << "the ship met the meteor";
}

}  // namespace
}  // namespace qel
