// The ship, the meteors and the tunnel as the game builds them, in a real physics scene.
#include "scene/MeteorNode.h"
#include "scene/NodeFixture.h"
#include "scene/PlayerNode.h"
#include "scene/TunnelNode.h"

#include "physics/BoxController.h"
#include "physics/RigidBody.h"
#include "render/AssetCache.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel {
namespace {

using test::NodeFixture;

// The factories use the fixture's physics scene as it is at the moment of the call. A test that
// calls freshPhysics() halfway therefore has to build its nodes again, or they would not meet in
// the same scene.
class GameNodes : public NodeFixture {
protected:
    // Yaw 90 faces the ship down -Z, so in these tests forward lowers z and right raises x.
    std::shared_ptr<PlayerNode> makeShip(glm::vec3 position = {0, 0, 53})
    {
        return std::make_shared<PlayerNode>(position, 90.0f, 0.0f, 0.0f, *physics.scene(), &report, shader,
                                            outlineShader);
    }
    // The name given here is the one the tally hands back after a hit, so a test can tell which
    // meteor was touched.
    std::shared_ptr<MeteorNode> makeMeteor(const char* name, glm::vec3 position, glm::vec3 velocity)
    {
        return MeteorNode::create(name, position, velocity, *physics.physics(), *physics.scene(),
                                  *physics.cooking(), assets, shader, outlineShader);
    }
    AssetCache assets;

    std::shared_ptr<TunnelNode> makeTunnel()
    {
        auto textureShader = std::make_shared<Shader>("texture.vert", "texture.frag");
        return std::make_shared<TunnelNode>(glm::vec3(0.0f), *physics.physics(), *physics.scene(),
                                            *physics.cooking(), textureShader);
    }
};

TEST_F(GameNodes, ShipStepsAndTurnsAsTheKeysAndTheMouseSay)
{
    // `expected` is the absolute position after a single update of 0.1 s from (0, 0, 53), and
    // `what` names the case in a failure message.
    struct Case {
        const char* what;
        InputState input;
        glm::vec3 expected;
    };
    auto keys = [](bool forward, bool back, bool left, bool right) {
        InputState input;
        input.forward = forward;
        input.back = back;
        input.left = left;
        input.right = right;
        return input;
    };
    // The keys as given, with the left stick at (forward, right).
    auto keysAndStick = [&keys](bool forward, bool back, float stickForward, float stickRight) {
        InputState input = keys(forward, back, false, false);
        input.stickForward = stickForward;
        input.stickRight = stickRight;
        return input;
    };
    // One update of 0.1 s moves the ship 0.5 along an axis, which is 5 units a second. Forward and
    // right together each get their full step, so the diagonal path is about 0.71 long, not 0.5.
    const float diagonal = 0.5f;
    const Case cases[] = {
        {"no key", keys(false, false, false, false), {0, 0, 53}},
        {"pulled forward", keys(true, false, false, false), {0, 0, 52.5f}},
        {"S cancels the pull", keys(true, true, false, false), {0, 0, 53}},
        {"W and D", keys(true, false, false, true), {diagonal, 0, 53 - diagonal}},
        {"A", keys(false, false, true, false), {-0.5f, 0, 53}},
        {"the stick half forward and full left", keysAndStick(false, false, 0.5f, -1.0f), {-0.5f, 0, 52.75f}},
        {"pulled with the stick forward: no faster", keysAndStick(true, false, 1.0f, 0.0f), {0, 0, 52.5f}},
        {"the pull, S and the stick back: still", keysAndStick(true, true, -1.0f, 0.0f), {0, 0, 53}},
    };
    for (const Case& c : cases) {
        // Each case starts in an empty scene, so nothing from the previous ship, which began at
        // the same point, can influence the controller's move.
        freshPhysics();
        auto ship = makeShip();
        ship->update(0.1f, c.input);
        const glm::vec3 p = ship->getPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.what;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4) << c.what;
        // The controller decided: the node mirrors its position.
        EXPECT_NEAR(glm::distance(glm::vec3(ship->getController()->getPosition()), p), 0.0f, 1e-6) << c.what;
    }

    auto ship = makeShip();
    InputState mouse;
    mouse.mouseDeltaX = 20.0f;
    mouse.mouseDeltaY = -10.0f;
    // Zero seconds pass, yet the ship turns: mouse movement is not scaled by time. At 0.05 degrees
    // a count, 20 to the right takes the yaw from 90 to 89, and 10 upwards gives a roll of 0.5.
    ship->update(0.0f, mouse);
    EXPECT_FLOAT_EQ(ship->getYaw(), 89.0f);   // right turns right
    EXPECT_FLOAT_EQ(ship->getRoll(), 0.5f);   // up raises the nose
    EXPECT_EQ(ship->getPitch(), 0.0f);
}

TEST_F(GameNodes, ShipIsStoppedByTheTubeWallAndCountsMeteorHits)
{
    auto tunnel = makeTunnel();
    ASSERT_NE(tunnel->getBody(), nullptr);
    auto meteor = makeMeteor("Meteor3", {0, 0, 40}, {0, 0, 0});
    auto ship = makeShip({0, 0, 45});

    InputState right;
    right.right = true;
    // At 0.25 a step, 40 steps would carry the ship 10 units to the side, so only the wall can
    // keep it near x = 1.7. The meteor 5 units ahead is never reached.
    for (int i = 0; i < 40; ++i) {
        ship->update(0.05f, right);
    }
    // The box (0.3 to its side) stops at the wall of radius 2, inside it.
    EXPECT_GT(ship->getPosition().x, 1.5f);
    EXPECT_LT(ship->getPosition().x + 0.3f, 2.0f);
    EXPECT_EQ(tally.getHitCount(), 0) << "the tube never counts";

    // The second half needs the ship away from the wall and a tally without hits, so everything is
    // built anew.
    freshPhysics();
    tunnel = makeTunnel();
    meteor = makeMeteor("Meteor3", {0, 0, 40}, {0, 0, 0});
    ship = makeShip({0, 0, 45});
    InputState forward;
    forward.forward = true;
    // Unhindered, the ship would end at z = 35, beyond the meteor at 40. It is still driven
    // forward after the first touch, and the count must nevertheless stay at one.
    for (int i = 0; i < 40; ++i) {
        ship->update(0.05f, forward);
    }
    EXPECT_GT(ship->getPosition().z, 40.0f) << "the meteor blocks the way";
    EXPECT_EQ(tally.getHitCount(), 1);
    EXPECT_STREQ(tally.getLastHitName(), "Meteor3");
}

TEST_F(GameNodes, MeteorsTurnBackAtTheirBoxAndDriftWithoutGravity)
{
    auto drifting = makeMeteor("Meteor10", {0, 0, 50}, {0, 0, -2});
    auto resting = makeMeteor("Meteor1", {1, 0.5f, 1}, {0, 0, 0});
    // Thirty frames of 1/60 s are half a second, so a speed of 2 along -Z takes the meteor from 50
    // to 49. The resting one must not move at all, which it would under gravity.
    for (int i = 0; i < 30; ++i) {
        physics.step();
        drifting->update(1.0f / 60, InputState{});
        resting->update(1.0f / 60, InputState{});
    }
    EXPECT_NEAR(drifting->getPosition().z, 49.0f, 1e-3);
    EXPECT_EQ(resting->getPosition(), glm::vec3(1, 0.5f, 1));
    EXPECT_EQ(drifting->getModelMatrix()[3], glm::vec4(drifting->getPosition(), 1.0f));

    // Outside the box a component points back inwards, on every axis it is outside on, and
    // keeps doing so however many frames it stays out; inside (on the limit) nothing turns.
    struct Case {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec3 expected;
    };
    // The box reaches to 3 in x and y and to 51 in z. In the first case x and y are both outside
    // and turn, while z is inside and keeps its 0.5.
    const Case cases[] = {
        {{3.5f, -3.5f, 0}, {1, -1, 0.5f}, {-1, 1, 0.5f}},
        {{0, 0, 51.5f}, {0, 0, 2}, {0, 0, -2}},
        {{0, 0, -51.5f}, {0, 0, 2}, {0, 0, 2}},  // already on its way back
        {{3.0f, 0, 51.0f}, {1, 0, 2}, {1, 0, 2}},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto meteor = makeMeteor(("Box" + std::to_string(n++)).c_str(), c.position, c.velocity);
        // No physics step runs, so the meteor stays outside for all three frames. Code that merely
        // flipped the sign would pass frame 0 and fail frame 1.
        for (int frame = 0; frame < 3; ++frame) {
            meteor->update(0.0f, InputState{});
            EXPECT_EQ(meteor->getBody()->getLinearVelocity(), c.expected) << "frame " << frame;
        }
    }
}

TEST_F(GameNodes, RadiiCoverTheMeshes)
{
    auto ship = makeShip();
    auto meteor = makeMeteor("Meteor1", {1, 0.5f, 1}, {0, 0, 0});
    auto tunnel = makeTunnel();
    // The importer fits models into [-0.5, 0.5]: their farthest vertex is at most a cube
    // corner away.
    EXPECT_GT(ship->getRadius(), 0.5f);
    // Half the diagonal of a unit cube is sqrt(3) / 2 = 0.86603, rounded up here to leave room for
    // float error.
    EXPECT_LE(ship->getRadius(), 0.8661f);
    EXPECT_GT(meteor->getRadius(), 0.4f);
    EXPECT_LE(meteor->getRadius(), 0.8661f);
    EXPECT_EQ(tunnel->getRadius(), 100.0f);
}

}  // namespace
}  // namespace qel
