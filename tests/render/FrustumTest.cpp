// View-frustum culling without GL: plane extraction and the sphere test, on the identity
// matrix (the unit cube) and on a camera's perspective view.
#include "render/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(Frustum, IdentityMatrixGivesTheUnitCube)
{
    Frustum frustum;
    frustum.update(glm::mat4(1.0f));
    const glm::vec4 expected[Frustum::PlaneCount] = {
        {-1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, {0, 0, -1, 1}, {0, 0, 1, 1}};
    for (int p = 0; p < Frustum::PlaneCount; ++p) {
        EXPECT_EQ(frustum.getPlane(static_cast<Frustum::Plane>(p)), expected[p]) << "plane " << p;
    }
}

struct SphereCase {
    const char* what;
    glm::vec3 center;
    float radius;
    bool inside;
};

class FrustumUnitCube : public ::testing::TestWithParam<SphereCase> {};

TEST_P(FrustumUnitCube, AcceptsOrRejects)
{
    Frustum frustum;
    frustum.update(glm::mat4(1.0f));
    const SphereCase& c = GetParam();
    EXPECT_EQ(frustum.sphereInFrustum(c.center, c.radius), c.inside) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Spheres, FrustumUnitCube,
    ::testing::Values(
        SphereCase{"centre", {0, 0, 0}, 0.5f, true},
        SphereCase{"point strictly inside", {0.99f, -0.99f, 0.99f}, 0, true},
        SphereCase{"point on the right plane", {1, 0, 0}, 0, false},
        SphereCase{"point on the near plane", {0, 0, -1}, 0, false},
        SphereCase{"touching the right plane from outside", {3, 0, 0}, 2, false},
        SphereCase{"touching the top plane from outside", {0, 1.5f, 0}, 0.5f, false},
        SphereCase{"overlapping the left plane", {-2.9f, 0, 0}, 2, true},
        SphereCase{"beyond the far plane", {0, 0, 5}, 1, false},
        SphereCase{"enclosing the cube", {0, 0, 0}, 10, true},
        // Outside the cube near a corner but not wholly behind any one plane: kept.
        SphereCase{"near a corner", {1.6f, 1.6f, 0}, 0.8f, true}));

TEST(Frustum, PerspectiveCameraKeepsWhatItSees)
{
    // Eye at the origin looking down -Z, 90 degrees vertical field of view, square picture.
    const glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
    Frustum frustum;
    frustum.update(projection * glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));

    // The planes are normalised: distances are in world units.
    EXPECT_NEAR(frustum.getPlane(Frustum::Near).w, -0.1f, 1e-5f);
    EXPECT_NEAR(glm::length(glm::vec3(frustum.getPlane(Frustum::Far))), 1.0f, 1e-6f);
    EXPECT_NEAR(frustum.getPlane(Frustum::Far).w, 100.0f, 1e-3f);

    EXPECT_TRUE(frustum.sphereInFrustum({0, 0, -50}, 1));
    EXPECT_FALSE(frustum.sphereInFrustum({0, 0, 5}, 1));        // behind the eye
    EXPECT_TRUE(frustum.sphereInFrustum({0, 0, 0.5f}, 1));      // around the eye
    EXPECT_FALSE(frustum.sphereInFrustum({0, 0, -110}, 5));     // past the far plane
    EXPECT_TRUE(frustum.sphereInFrustum({0, 0, -104}, 5));      // reaching into it
    EXPECT_FALSE(frustum.sphereInFrustum({-30, 0, -10}, 5));    // far to the left
    EXPECT_TRUE(frustum.sphereInFrustum({-13, 0, -10}, 5));     // 45° edge is at x = -10
}

}  // namespace
}  // namespace qel
