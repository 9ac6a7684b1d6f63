// The ship's box controller: it moves freely in open space, stops at the tube wall and at
// meteors without sinking in, slides along the wall keeping its forward motion, reports what
// it touches and pushes meteors through its kinematic body.
#include "PhysicsTestLevel.h"
#include "render/Shapes.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <limits>
#include <random>

namespace qel {
namespace {

constexpr double kFrameStep = 5.0 / 60.0;
constexpr float kFrameTime = 1.0f / 60.0f;

// The tube's cross-section in the world's XY plane, worked out from the game's own cylinder:
// it measures how far the controller's rounded box stays inside the wall.
class TubeSection {
public:
    TubeSection()
    {
        const GeometryData cylinder = createCylinderGeometry(64, 100.0f, 2.0f);
        const glm::quat toWorld = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0));
        for (std::size_t i = 1; i < cylinder.positions.size(); i += 4) {  // one side vertex a segment
            const glm::vec3 p = toWorld * cylinder.positions[i];
            corners_.emplace_back(p.x, p.y);
        }
    }

    // Smallest gap between the wall and a box centred at `centre` with world half extents
    // `half` in X and Y and edges rounded by `rounding`; negative when the box is in the wall.
    double gap(const glm::dvec2& centre, const glm::dvec2& half, double rounding) const
    {
        double smallest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < corners_.size(); ++i) {
            const glm::dvec2 a = corners_[i];
            const glm::dvec2 b = corners_[(i + 1) % corners_.size()];
            const glm::dvec2 outward = glm::normalize(glm::dvec2(b.y - a.y, a.x - b.x)) *
                                       (glm::dot(glm::dvec2(b.y - a.y, a.x - b.x), a) > 0 ? 1.0 : -1.0);
            const double reach = glm::dot(outward, centre) + std::abs(outward.x) * (half.x - rounding) +
                                 std::abs(outward.y) * (half.y - rounding) + rounding;
            smallest = std::min(smallest, glm::dot(outward, a) - reach);
        }
        return smallest;
    }

private:
    std::vector<glm::dvec2> corners_;
};

// The shortest distance between two bodies' surfaces as Bullet's narrow phase sees it
// (infinite when they are far apart).
double closestDistance(PhysicsScene& scene, RigidBody& a, RigidBody& b)
{
    struct Closest : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override
        {
            distance = std::min<double>(distance, point.getDistance());
            return 0;
        }
        double distance = std::numeric_limits<double>::infinity();
    } closest;
    scene.bulletWorld().contactPairTest(&a.bulletBody(), &b.bulletBody(), closest);
    return closest.distance;
}

TEST(BoxController, RefusesInvalidDescriptions)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::pair<const char*, void (*)(BoxControllerDesc&)>> breaks = {
        {"zero half height", [](BoxControllerDesc& d) { d.halfHeight = 0.0f; }},
        {"negative side extent", [](BoxControllerDesc& d) { d.halfSideExtent = -0.3f; }},
        {"zero forward extent", [](BoxControllerDesc& d) { d.halfForwardExtent = 0.0f; }},
        {"zero contact offset", [](BoxControllerDesc& d) { d.contactOffset = 0.0f; }},
        {"negative step offset", [](BoxControllerDesc& d) { d.stepOffset = -0.1f; }},
        {"no up direction", [](BoxControllerDesc& d) { d.upDirection = glm::vec3(0.0f); }},
        {"position not finite", [](BoxControllerDesc& d) { d.position.y = nan; }},
    };
    test::PhysicsTestLevel level;
    EXPECT_NE(level.scene.createBoxController(test::shipDesc(test::kShipStart, nullptr)), nullptr);
    for (const auto& [label, breakIt] : breaks) {
        BoxControllerDesc desc = test::shipDesc(test::kShipStart, nullptr);
        breakIt(desc);
        EXPECT_EQ(level.scene.createBoxController(desc), nullptr) << label;
    }
}

TEST(BoxController, MovesFreelyInOpenSpaceAndCarriesItsBody)
{
    test::RecordingReports reports;
    test::PhysicsTestLevel level;
    level.addTunnel();
    BoxController* ship = level.addShip(test::kShipStart, &reports);
    EXPECT_EQ(ship->getPosition(), test::kShipStart);

    ship->move({0, 0, -0.5f}, 0.0f, 0.1f);
    ship->move({0, 0, 0}, 0.0f, 0.1f);  // no motion: stays put
    EXPECT_NEAR(ship->getPosition().z, 52.5, 1e-7);
    EXPECT_EQ(ship->getPosition().x, 0.0);
    EXPECT_NEAR(ship->getBody()->getGlobalPose().position.z, 52.5f, 1e-5f);
    EXPECT_TRUE(reports.hits.empty());

    ship->move({0, 0, -0.01f}, 0.05f, 0.1f);  // shorter than minDist: not moved
    EXPECT_NEAR(ship->getPosition().z, 52.5, 1e-7);
}

struct WallCase {
    const char* label;
    glm::vec3 up;
    glm::dvec2 worldHalfExtents;  // of the box in X and Y
    glm::vec3 displacement;       // per move
    int moves;
};

void PrintTo(const WallCase& c, std::ostream* os)
{
    *os << c.label;
}

class StopsAtTheWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(StopsAtTheWall, NeverSinksInAndReportsTheTube)
{
    const WallCase& c = GetParam();
    test::RecordingReports reports;
    test::PhysicsTestLevel level;
    level.addTunnel();
    BoxControllerDesc desc = test::shipDesc({0, 0, 10}, &reports);
    desc.upDirection = c.up;
    BoxController* ship = level.scene.createBoxController(desc);
    ASSERT_NE(ship, nullptr);

    const TubeSection tube;
    for (int i = 0; i < c.moves; ++i) {
        ship->move(c.displacement, 0.0f, kFrameTime);
        const glm::dvec3 p = ship->getPosition();
        ASSERT_GE(tube.gap({p.x, p.y}, c.worldHalfExtents, BoxController::kEdgeRounding), -1e-6) << "move " << i;
    }
    const glm::dvec3 p = ship->getPosition();
    EXPECT_LE(tube.gap({p.x, p.y}, c.worldHalfExtents, BoxController::kEdgeRounding), 2.5e-3);
    EXPECT_NEAR(p.z, 10.0, 1e-6);
    ASSERT_FALSE(reports.hits.empty());
    EXPECT_EQ(reports.hits.front(), "Tunnel");
    EXPECT_EQ(reports.tally.getHitCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    BoxController, StopsAtTheWall,
    ::testing::Values(WallCase{"Right", {0, 1, 0}, {0.3, 0.2}, {0.1f, 0, 0}, 40},
                      WallCase{"Down", {0, 1, 0}, {0.3, 0.2}, {0, -0.1f, 0}, 40},
                      WallCase{"Diagonal", {0, 1, 0}, {0.3, 0.2}, {-0.07f, 0.07f, 0}, 40},
                      WallCase{"OneLongMove", {0, 1, 0}, {0.3, 0.2}, {5, 0, 0}, 1},
                      WallCase{"FarBeyondTheTube", {0, 1, 0}, {0.3, 0.2}, {0, 100, 0}, 1},
                      WallCase{"UpAlongX", {1, 0, 0}, {0.2, 0.3}, {0.1f, 0, 0}, 40}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.label); });

TEST(BoxController, SlidesAlongTheWallWithoutLosingForwardMotion)
{
    test::RecordingReports reports;
    test::PhysicsTestLevel level;
    level.addTunnel();
    BoxController* ship = level.addShip({0, 0, 45}, &reports);

    // Random sideways pushes, drifting towards one side so that the box keeps pressing the wall.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> push(-0.15f, 0.15f);
    const TubeSection tube;
    int framesAtTheWall = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        const double zBefore = ship->getPosition().z;
        ship->move({push(random) + 0.05f, push(random) + 0.03f, static_cast<float>(-kFrameStep)}, 0.0f, kFrameTime);
        const glm::dvec3 p = ship->getPosition();
        // Sweep normals are accurate to about a degree, so a slide may shift z by a few 1e-5.
        ASSERT_NEAR(zBefore - p.z, kFrameStep, 1e-4) << "frame " << frame;
        const double gap = tube.gap({p.x, p.y}, {0.3, 0.2}, BoxController::kEdgeRounding);
        ASSERT_GE(gap, -1e-6) << "frame " << frame;
        framesAtTheWall += gap < 2.5e-3 ? 1 : 0;
    }
    EXPECT_GT(framesAtTheWall, 500);
    EXPECT_NEAR(ship->getPosition().z, 45.0 - 1000 * kFrameStep, 1e-4);
    EXPECT_FALSE(reports.hits.empty());
    EXPECT_EQ(std::count(reports.hits.begin(), reports.hits.end(), "Tunnel"), static_cast<long>(reports.hits.size()));
}

TEST(BoxController, StopsInFrontOfARestingMeteorAndReportsItOnEveryPress)
{
    test::RecordingReports reports;
    test::PhysicsTestLevel level(&reports);
    level.addTunnel();
    RigidBody* meteor = level.addMeteor("Meteor9", {0.2f, 0.1f, 45.0f});
    BoxController* ship = level.addShip({0, 0, 47.5}, &reports);

    int firstHit = -1;
    for (int move = 0; move < 40; ++move) {
        const std::size_t before = reports.hits.size();
        ship->move({0, 0, -0.1f}, 0.0f, kFrameTime);
        if (reports.hits.size() > before && firstHit < 0) {
            firstHit = move;
        }
        if (firstHit >= 0) {
            ASSERT_EQ(reports.hits.size(), before + 1) << "move " << move;
            EXPECT_EQ(reports.hits.back(), "Meteor9");
        }
    }
    ASSERT_GE(firstHit, 0);
    const double gap = closestDistance(level.scene, *ship->getBody(), *meteor);
    EXPECT_GE(gap, -1e-6);
    EXPECT_LE(gap, 2.5e-3);
    EXPECT_GT(ship->getPosition().z, 45.0);
    EXPECT_EQ(reports.tally.getHitCount(), 1);
    EXPECT_STREQ(reports.tally.getLastHitName(), "Meteor9");
}

TEST(BoxController, PushesAMeteorItPressesAgainst)
{
    test::RecordingReports reports;
    test::PhysicsTestLevel level(&reports);
    RigidBody* meteor = level.addMeteor("Meteor9", {0.0f, 0.0f, 45.0f});
    BoxController* ship = level.addShip({0, 0, 46.2}, &reports);

    for (int frame = 0; frame < 30; ++frame) {
        ship->move({0, 0, static_cast<float>(-kFrameStep)}, 0.0f, kFrameTime);
        level.scene.step();
        ASSERT_GE(closestDistance(level.scene, *ship->getBody(), *meteor), -0.02) << "frame " << frame;
    }
    EXPECT_LT(meteor->getLinearVelocity().z, -1.0f);
    EXPECT_LT(meteor->getGlobalPose().position.z, 44.5f);
    EXPECT_FALSE(reports.hits.empty());
}

TEST(BoxController, AMeteorCountsWhenTheMovingBoxRunsIntoItNotWhenItDriftsIntoAStandingBox)
{
    // The box chases a meteor drifting ahead at 2 units a second, at 5 units a second in
    // frames of uneven length, with a step whenever a step's time has gathered. Bullet's solver
    // acts a little before bodies touch: in some frames the box stops just short of the meteor
    // and the next step pushes it away, so no sweep of the box ever meets it. It was run into
    // all the same, so a hit is reported by the time the meteor flies off. A meteor drifting
    // into a box that stands still bounces off it without a hit. Every report carries the box's
    // motion as a unit direction.
    struct Case {
        const char* what;
        float shipSpeed;      // along -Z, units a second
        float meteorSpeedZ;   // units a second
        int expectedHits;
    };
    const Case cases[] = {
        {"the box chases the meteor", 5.0f, -2.0f, 1},
        {"the meteor drifts into a standing box", 0.0f, 2.0f, 0},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            test::RecordingReports reports;
            test::PhysicsTestLevel level(&reports);
            RigidBody* meteor = level.addMeteor("Meteor10", {0.0f, 0.0f, 45.0f}, {0.0f, 0.0f, c.meteorSpeedZ});
            BoxController* ship = level.addShip({0, 0, 48.0}, &reports);
            std::mt19937 random(seed);
            std::uniform_real_distribution<double> frameTime(0.1 / 120, 1.9 / 120);
            double gathered = 0.0;
            // Until the meteor has been knocked away along -Z (faster than its own drift).
            for (int frame = 0; frame < 1200 && meteor->getLinearVelocity().z > -2.5f; ++frame) {
                const double dt = frameTime(random);
                for (gathered += dt; gathered >= kPhysicsStepSeconds; gathered -= kPhysicsStepSeconds) {
                    level.scene.step();
                }
                ship->move({0, 0, static_cast<float>(-c.shipSpeed * dt)}, 0.0f, static_cast<float>(dt));
            }
            const std::string label = std::string(c.what) + ", seed " + std::to_string(seed);
            ASSERT_LT(meteor->getLinearVelocity().z, -0.5f) << label << ": the meteor never met the box";
            EXPECT_EQ(reports.tally.getHitCount(), c.expectedHits) << label;
            for (const glm::vec3& direction : reports.hitDirections) {
                EXPECT_NEAR(glm::length(direction), 1.0f, 1e-5f) << label;
            }
        }
    }
}

}  // namespace
}  // namespace qel
