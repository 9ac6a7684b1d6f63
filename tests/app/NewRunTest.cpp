// The game of runs in-process, on the real level, with the frames' timer stepped by hand: the
// run's clock is the time the ship flies by and stops with the run, a new run puts every piece
// of run state back at its start, after a hit (R) and after a win, and what the physics reports
// once a run has ended counts in no run.
#include "GameFixture.h"
#include "effects/ParticleRenderer.h"
#include "effects/VideoStream.h"
#include "physics/BoxController.h"
#include "physics/Cooking.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "render/Texture.h"
#include "scene/LevelLayout.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

namespace qel {
namespace {

// The chase camera's place behind the ship, as the level makes it.
constexpr glm::vec3 kCameraBehindShip{-12.0f, 0.0f, 0.0f};

// The texture's pixels, RGB rows.
std::vector<std::uint8_t> texturePixels(const Texture& texture)
{
    glBindTexture(GL_TEXTURE_2D, texture.getHandle());
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}

// The billboard video's first picture as the texture holds it (RGB from FFmpeg's BGR).
std::vector<std::uint8_t> firstVideoPicture()
{
    std::int64_t now = 0;
    std::unique_ptr<VideoStream> stream =
        openVideo("assets/textures/cats.mp4", AV_PIX_FMT_RGB24, [&now] { return now += 1000; });
    const std::uint8_t* picture = nextVideoFrame(stream.get());
    if (picture == nullptr) {
        return {};
    }
    return std::vector<std::uint8_t>(picture, picture + 3 * videoWidth(stream.get()) * videoHeight(stream.get()));
}

class NewRun : public test::GameFixture {
protected:
    void expectEveryPieceOfRunStateAtItsStart(const std::string& after)
    {
        SCOPED_TRACE("after " + after);
        EXPECT_EQ(current().livesLeft(), kStartLives);
        EXPECT_FALSE(current().isOver());
        EXPECT_EQ(current().clock.seconds(), 0.0);
        EXPECT_TRUE(current().clock.isRunning());
        EXPECT_EQ(current().billboardTurn, 0.0f);
        EXPECT_TRUE(current().hitMeteors.empty());
        EXPECT_TRUE(current().explosions.empty());

        EXPECT_EQ(current().tally.getHitCount(), 0);
        EXPECT_EQ(current().tally.getLastHitName(), nullptr);
        EXPECT_FALSE(current().tally.isGoalReached());

        const PlayerNode& ship = *level().ship;
        EXPECT_EQ(ship.getPosition(), kShipStart);
        EXPECT_EQ(ship.getYaw(), 90.0f);
        EXPECT_EQ(ship.getPitch(), 0.0f);
        EXPECT_EQ(ship.getRoll(), 0.0f);
        EXPECT_EQ(ship.getController()->getPosition(), glm::dvec3(kShipStart));
        for (std::size_t i = 0; i < kMeteorPlacements.size(); ++i) {
            const MeteorNode& meteor = *level().meteors[i];
            const MeteorPlacement& placed = kMeteorPlacements[i];
            EXPECT_FALSE(meteor.isDestroyed()) << placed.name;
            EXPECT_EQ(meteor.getPosition(), placed.position) << placed.name;
            EXPECT_LT(glm::distance(meteor.getBody()->getGlobalPose().position, placed.position), 1e-5f) << placed.name;
            EXPECT_EQ(meteor.getBody()->getLinearVelocity(), placed.velocity) << placed.name;
            EXPECT_EQ(meteor.getBody()->getAngularVelocity(), glm::vec3(0.0f)) << placed.name;
        }

        const CameraNode& camera = *level().camera;
        EXPECT_EQ(camera.getParent(), level().ship);
        EXPECT_EQ(camera.getPosition(), kCameraBehindShip);
        EXPECT_EQ(camera.getYaw(), 0.0f);
        EXPECT_EQ(camera.getPitch(), 0.0f);
        EXPECT_FALSE(camera.isDebugMode());

        EXPECT_EQ(controls().run, &current().play) << "the keys act on the new run";
        EXPECT_EQ(controls().playMode(), PlayMode::Pulled);
        EXPECT_FALSE(controls().isPaused());
        EXPECT_FALSE(controls().newRunRequested) << "the new run answers the request for it";

        EXPECT_EQ(texturePixels(*level().videoTexture->texture()), firstVideoPicture()) << "the video's first picture";
    }

};

TEST_F(NewRun, TheClockIsTheTimeTheShipFliesAndStopsWithTheRun)
{
    // Before the first meteor: the pulled ship flies 5 units for every second of the clock, at
    // any frame length (a long one in chunks, the clock in one go), a stall clamped for both.
    const double frames[] = {1.0 / 60, 1.0 / 144, 1.0 / 20, 0.1, 2.0, 1.0 / 60, 1.0 / 30};
    for (double seconds : frames) {
        playFrame(seconds);
    }
    playFrame(1.0 / 60);  // the last frame's length moves the ship in the next
    const double flown = kShipStart.z - level().ship->getPosition().z;
    EXPECT_NEAR(flown, 5.0 * current().clock.seconds(), 1e-4);
    EXPECT_NEAR(current().clock.seconds(),
                1.0 / 60 + 1.0 / 144 + 1.0 / 20 + 0.1 + FrameTiming::kMaxFrameSeconds + 1.0 / 60 + 1.0 / 30, 1e-6);

    ASSERT_TRUE(playUntil([this] { return !current().clock.isRunning(); })) << "the run never ended";
    const double end = current().clock.seconds();
    EXPECT_TRUE(current().tally.isGoalReached() || current().livesLeft() <= 0);
    playFrame(1.0 / 30);
    EXPECT_EQ(current().clock.seconds(), end) << "the clock stands once the run has ended";
}

TEST_F(NewRun, PutsEveryPieceOfRunStateBackAfterAHitAndAfterAWin)
{
    // A run that changes everything it can: switches, the debug camera, free movement, a pause.
    for (int key : {GLFW_KEY_F2, GLFW_KEY_F4, GLFW_KEY_O}) {
        controls().keyReleased(key);
    }
    playUntil([this] { return level().camera->getPosition() != kCameraBehindShip; }, 1.0 / 30, 10);
    controls().keyReleased(GLFW_KEY_I);
    controls().keyReleased(GLFW_KEY_SPACE);
    controls().keyReleased(GLFW_KEY_SPACE);
    controls().keyReleased(GLFW_KEY_P);

    ASSERT_TRUE(playUntil([this] { return !current().explosions.empty(); })) << "the pulled ship never hit a meteor";
    ASSERT_LT(current().livesLeft(), kStartLives);
    controls().newRunRequested = true;  // R
    game->startNewRun();
    expectEveryPieceOfRunStateAtItsStart("a hit");
    EXPECT_TRUE(controls().switches.frameTimeEnabled) << "the switches stay as the player set them";
    EXPECT_FALSE(controls().switches.hudEnabled) << "the switches stay as the player set them";

    ASSERT_TRUE(playUntil([this] { return current().tally.isGoalReached(); }))
        << "the pulled ship never reached the goal";
    ASSERT_GT(current().tally.getHitCount(), 0);
    // The end screen moves the camera away from the ship, and Enter there asks for a new run.
    controls().newRunRequested = true;
    level().camera->setParent(nullptr);
    level().camera->setPosition({0.0f, 0.0f, 60.0f});
    game->startNewRun();
    expectEveryPieceOfRunStateAtItsStart("a win");

    // And the new run plays as the first did: the ship flies again and the goal does not count.
    playFrame(1.0 / 30);
    playFrame(1.0 / 30);
    EXPECT_LT(level().ship->getPosition().z, kShipStart.z);
    EXPECT_FALSE(current().tally.isGoalReached());
}

TEST_F(NewRun, WhatThePhysicsReportsOnceARunHasEndedCountsInNoRun)
{
    ASSERT_TRUE(playUntil([this] { return current().isOver(); })) << "the run never ended";
    const int livesAtTheEnd = current().livesLeft();
    const bool wonAtTheEnd = current().tally.isGoalReached();

    // Past its end the ship is reported against meteors (one it may have hit last among them)
    // and in the goal: the ended run keeps its outcome, and the next run starts from nothing.
    testing::internal::CaptureStdout();
    for (const std::shared_ptr<MeteorNode>& meteor : level().meteors) {
        ControllerShapeHit hit;
        hit.body = meteor->getBody();
        report.onShapeHit(hit);
    }
    // A body named as the ship's, reported in the goal as the ship leaving it would be.
    const std::unique_ptr<RigidBody> shipNamed = physics.physics()->createDynamic(
        Pose{}, physics.cooking()->cookConvexHull({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), PhysicsMaterial{}, 1.0f);
    shipNamed->setName("Spaceship");
    report.onTrigger({{level().goal, shipNamed.get(), TriggerStatus::Ended}});
    std::cout.flush();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(current().livesLeft(), livesAtTheEnd);
    EXPECT_EQ(current().tally.isGoalReached(), wonAtTheEnd);

    game->startNewRun();
    playFrame(1.0 / 60);
    playFrame(1.0 / 60);
    EXPECT_EQ(current().livesLeft(), kStartLives);
    EXPECT_FALSE(current().tally.isGoalReached());
    EXPECT_TRUE(current().explosions.empty()) << "no burst for a hit of the run before";
}

}  // namespace
}  // namespace qel
