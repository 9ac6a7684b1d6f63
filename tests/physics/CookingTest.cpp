// Cooking: hulls are true hulls within the vertex limit, keep the points' surface, carry the
// right mass properties; meshes keep the game's triangles; bad input fails instead of cooking.
#include "physics/Cooking.h"
#include "physics/Physics.h"

#include "PhysicsTestLevel.h"
#include "render/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace qel {
namespace {

// Largest gap between the hull's collision surface and the points' own hull, probed in many
// directions (for convex shapes this is their Hausdorff distance).
double surfaceDeviation(const ConvexHull& hull, const std::vector<glm::vec3>& points)
{
    // For a unit direction, the farthest projection of the points is where their own hull ends, so
    // comparing it with the projection of the hull's support point needs no faces. The cooked
    // margin is part of what is measured.
    double worst = 0.0;
    for (int i = 0; i < 2000; ++i) {
        // Even steps in the cosine give bands of equal area on the sphere. The half step keeps
        // clear of the poles: the cosine runs from 0.9995 at i = 0 to -0.9995 at i = 1999.
        const double theta = std::acos(1.0 - 2.0 * (i + 0.5) / 2000.0);
        const double phi = i * 2.399963;  // golden angle: an even spread over the sphere
        const glm::dvec3 d(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        // Starting from zero would be wrong for points that all lie behind the origin in this
        // direction, where every projection is negative.
        double reach = -std::numeric_limits<double>::infinity();
        for (const glm::vec3& p : points) {
            reach = std::max(reach, glm::dot(glm::dvec3(p), d));
        }
        // The absolute value catches a hull that bulges past the points as well as one that falls
        // short of them.
        worst = std::max(worst, std::abs(glm::dot(hull.getSupportPoint(d), d) - reach));
    }
    return worst;
}

std::vector<glm::vec3> unitCubeAt(const glm::vec3& corner)
{
    std::vector<glm::vec3> points;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the x, y and z side, so i = 5 gives the offset (1, 0, 1).
        points.push_back(corner + glm::vec3(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    }
    points.push_back(corner + glm::vec3(0.5f));  // an inner point is not a hull vertex
    return points;
}

TEST(Cooking, AcceptsOnlyWorkableParameters)
{
    EXPECT_NE(Cooking::create(), nullptr);
    EXPECT_EQ(Cooking::create({3, 0.01}), nullptr);
    EXPECT_EQ(Cooking::create({256, 0.01}), nullptr);
    EXPECT_EQ(Cooking::create({255, -0.01}), nullptr);
    // NaN needs a case of its own because every ordered comparison with it is false, so a plain
    // test for a negative margin would let it through.
    EXPECT_EQ(Cooking::create({255, std::nan("")}), nullptr);
}

TEST(Cooking, CubeHullHasItsCornersVolumeCentreAndInertia)
{
    const auto cooking = Cooking::create();
    const auto hull = cooking->cookConvexHull(unitCubeAt({1, 2, 3}));
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->getVertexCount(), 8);
    // Exactly the cube's own volume: the margin widens the collision surface but must not add to
    // the mass properties.
    EXPECT_NEAR(hull->getVolume(), 1.0, 1e-9);
    const glm::dvec3 centre = hull->getCentreOfMass();
    EXPECT_NEAR(centre.x, 1.5, 1e-9);
    EXPECT_NEAR(centre.y, 2.5, 1e-9);
    EXPECT_NEAR(centre.z, 3.5, 1e-9);
    for (int axis = 0; axis < 3; ++axis) {
        // Taken about the centre of mass, where each axis gets (1² + 1²) / 12. About the frame's
        // origin the x axis would gain another 2.5² + 3.5².
        EXPECT_NEAR(hull->inertiaPerMass()[axis], 1.0 / 6.0, 1e-9);  // a cube's side² / 6
    }
    // The collision surface lies the margin outside the faces.
    const double margin = cooking->getParams().hullMargin;
    // The top face is at z = 3 + 1 = 4. On the other side the face at x = 1 projects to -1 along
    // -x, and the margin is again added outwards.
    EXPECT_NEAR(glm::dot(hull->getSupportPoint({0, 0, 1}), glm::dvec3(0, 0, 1)), 4.0 + margin, 1e-9);
    EXPECT_NEAR(glm::dot(hull->getSupportPoint({-1, 0, 0}), glm::dvec3(-1, 0, 0)), -1.0 + margin, 1e-9);
}

TEST(Cooking, RockHullKeepsItsSurfaceWithinAboutAMillimetre)
{
    const std::vector<glm::vec3> rock = test::rockPoints(24, 16, 0.4f);
    const auto hull = Cooking::create()->cookConvexHull(rock);
    ASSERT_NE(hull, nullptr);
    EXPECT_LE(hull->getVertexCount(), 255);
    EXPECT_LT(surfaceDeviation(*hull, rock), 1.5e-3);
}

TEST(Cooking, LargeHullIsReducedToTheVertexLimitAndStaysClose)
{
    const std::vector<glm::vec3> rock = test::rockPoints(64, 48, 0.4f);
    const auto hull = Cooking::create()->cookConvexHull(rock);
    ASSERT_NE(hull, nullptr);
    // The grid supplies 49 rings of 64 points, 3136 in all, so the reduction has to run, and it
    // should use the whole limit instead of stopping short of it.
    EXPECT_EQ(hull->getVertexCount(), 255);
    EXPECT_LT(surfaceDeviation(*hull, rock), 0.01);  // 2.5 % of the radius

    const auto coarse = Cooking::create({16, 0.01})->cookConvexHull(rock);
    ASSERT_NE(coarse, nullptr);
    EXPECT_LE(coarse->getVertexCount(), 16);
}

TEST(Cooking, HullFailsWithoutAVolume)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Apart from the first two, the cases have four or more points, so counting points is not
    // enough to reject them: they span no volume or hold a NaN.
    const std::vector<std::pair<const char*, std::vector<glm::vec3>>> cases = {
        {"no points", {}},
        {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"one point repeated", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
        {"flat", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}}},
        {"on a line", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}},
        {"not finite", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, nan}}},
    };
    const auto cooking = Cooking::create();
    for (const auto& [label, points] : cases) {
        EXPECT_EQ(cooking->cookConvexHull(points), nullptr) << label;
    }
    // A failed hull makes no body (rather than a body Bullet cannot simulate).
    EXPECT_EQ(Physics().createDynamic(Pose{}, nullptr, PhysicsMaterial{}, 1.0f), nullptr);
}

TEST(Cooking, TubeMeshHoldsTheGameCylinderTriangles)
{
    const GeometryData tube = createCylinderGeometry(64, 100.0f, 2.0f);
    const auto mesh = Cooking::create()->cookTriangleMesh(tube.positions, tube.indices);
    ASSERT_NE(mesh, nullptr);
    // Four vertices for each of the 64 segments and two triangles for each, so cooking neither
    // merges vertices nor drops triangles.
    EXPECT_EQ(mesh->getVertexCount(), 256);
    EXPECT_EQ(mesh->getTriangleCount(), 128);
}

TEST(Cooking, MeshFailsOnBrokenTriangles)
{
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const float inf = std::numeric_limits<float>::infinity();
    // Each case breaks one rule. With three points the highest valid index is 2, so 3 is the first
    // one out of range, and with no points even index 0 is.
    const std::vector<std::tuple<const char*, std::vector<glm::vec3>, std::vector<std::uint32_t>>> cases = {
        {"no triangles", points, {}},
        {"index count not a multiple of three", points, {0, 1, 2, 0}},
        {"index out of range", points, {0, 1, 3}},
        {"no points", {}, {0, 0, 0}},
        {"point not finite", {{0, 0, 0}, {1, 0, 0}, {0, inf, 0}}, {0, 1, 2}},
    };
    const auto cooking = Cooking::create();
    for (const auto& [label, meshPoints, indices] : cases) {
        EXPECT_EQ(cooking->cookTriangleMesh(meshPoints, indices), nullptr) << label;
    }
    // A null mesh yields no static body, just as a null hull yields no dynamic one.
    EXPECT_EQ(Physics().createStatic(Pose{}, nullptr, PhysicsMaterial{}), nullptr);
}

}  // namespace
}  // namespace qel
