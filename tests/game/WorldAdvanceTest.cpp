// The real level advanced frame by frame as the game does it, without drawing: the first frame
// moves nothing, the meteors stay in their box at a high frame rate and in long frames, a long
// frame turns the ship by the mouse once, and a stalled frame neither jumps the ship nor throws
// the meteor it meets.
#include "game/FrameTiming.h"
#include "game/Level.h"
#include "game/PhysicsWorld.h"
#include "game/Settings.h"
#include "game/WorldAdvance.h"
#include "physics/RigidBody.h"
#include "scene/ContactReportCallback.h"
#include "scene/LevelLayout.h"
#include "scene/RunTally.h"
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

TEST_F(LevelWorld, MeteorsStayInTheirBoxAtHighFrameRatesAndInLongFrames)
{
    // A minute of play with the ship standing still: four frames between two steps, and
    // frames of a quarter of a second, fifteen steps each. The meteors at the tube's ends drift
    // out of it, one at each end, and must turn back; a meteor is turned back only in the
    // node updates, which a long frame must run between its chunks of steps.
    struct Case {
        const char* display;
        double frame;             // seconds
        int stepsBetweenUpdates;  // most physics steps the world runs between two node updates
    };
    const Case cases[] = {{"240 fps", 1.0 / 240, 1}, {"4 fps", 0.25, FrameTiming::kMaxStepsPerChunk}};
    const glm::vec3 box(MeteorNode::kBoxHalfWidth, MeteorNode::kBoxHalfWidth, MeteorNode::kBoxHalfLength);
    for (const Case& c : cases) {
        level->startNewRun(*physics.scene());
        timing = FrameTiming(now);
        level->meteorsByName.at("Meteor10")->getBody()->setLinearVelocity({0, 0, 3});
        level->meteorsByName.at("Meteor20")->getBody()->setLinearVelocity({0, 0, -3});
        for (int frame = 0; frame < static_cast<int>(60.0 / c.frame); ++frame) {
            playFrame(c.frame, InputState{});
            for (const auto& meteor : level->meteors) {
                // Past the edge by what the steps between two updates carry it, at most.
                const glm::vec3 overshoot = glm::abs(meteor->getBody()->getLinearVelocity()) *
                                            static_cast<float>(c.stepsBetweenUpdates * kPhysicsStepSeconds);
                const glm::vec3 p = glm::abs(meteor->getPosition());
                ASSERT_TRUE(glm::all(glm::lessThanEqual(p, box + overshoot + 1e-3f)))
                    << c.display << ": " << meteor->getName() << " left its box at frame " << frame << ": ("
                    << meteor->getPosition().x << ", " << meteor->getPosition().y << ", " << meteor->getPosition().z
                    << ")";
            }
        }
    }
}

TEST_F(LevelWorld, ALongFrameTurnsTheShipByTheMouseOnce)
{
    // The mouse's motion is a turn by so many pixels, whatever the frame's length or the
    // chunks it is cut into; the keys' speed holds over all of them.
    InputState turned;
    turned.forward = true;
    turned.mouseDeltaX = 40.0f;
    turned.mouseDeltaY = -20.0f;
    const PlayerNode& ship = *level->ship;
    const float yaw = ship.getYaw();
    const float roll = ship.getRoll();
    playFrame(0.25, InputState{});  // the first frame of the clock moves nothing
    playFrame(1.0 / 60, turned);    // advances by the quarter of a second: four chunks
    EXPECT_FLOAT_EQ(ship.getYaw(), yaw - 40.0f * PlayerNode::kDegreesPerPixel);
    EXPECT_FLOAT_EQ(ship.getRoll(), roll + 20.0f * PlayerNode::kDegreesPerPixel);
    EXPECT_NEAR(glm::distance(ship.getPosition(), kShipStart), PlayerNode::kSpeed * 0.25f, 1e-3f);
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
    // Two seconds go by in one frame, as when the window is dragged or the process stopped:
    // the world takes the stall as a quarter of a second, the ship's flight included.
    playFrame(2.0, pulled);
    const glm::vec3 before = level->ship->getPosition();
    playFrame(1.0 / 60, pulled);
    EXPECT_LE(glm::distance(level->ship->getPosition(), before),
              PlayerNode::kSpeed * FrameTiming::kMaxFrameSeconds + 1e-4f);
    // The frames after it push the meteor at no more than the ship's own speed allows.
    for (int frame = 0; frame < 30; ++frame) {
        playFrame(1.0 / 60, pulled);
        EXPECT_LT(fastestMeteor(), 10.0f) << "frame " << frame << " after the stall";
    }
    EXPECT_GE(tally.getHitCount(), 1) << "the ship met the meteor";
}

}  // namespace
}  // namespace qel
