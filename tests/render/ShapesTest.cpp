// Shape generators: counts, sample vertices and index lists, texture coordinates, and the
// winding of every triangle (outside for box, rectangle and sphere, inside for the tube).
#include "render/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace qel {
namespace {

// One row of the parameter table. The generator is stored as a function so that the geometry is
// built inside the test, and facing supplies the direction each triangle is checked against.
struct ShapeCase {
    const char* name;
    std::function<GeometryData()> make;
    std::size_t vertices;
    std::size_t triangles;
    // Direction a triangle's counter-clockwise normal must point to at a point of the surface.
    std::function<glm::vec3(glm::vec3 surfacePoint)> facing;
};

// Works for shapes centred on the origin, where a surface point's own position has a positive
// component along the outward normal. On the box's front face, for example, that component is half
// the depth.
glm::vec3 awayFromCentre(glm::vec3 p) { return p; }
// The tube's axis is the y axis, so height is dropped and the remaining vector is reversed to
// point inward.
glm::vec3 towardsAxis(glm::vec3 p) { return -glm::vec3(p.x, 0.0f, p.z); }
// The rectangle lies in the plane z = 0, where awayFromCentre would be perpendicular to the normal
// and give a dot product of zero. A fixed direction is used instead.
glm::vec3 plusZ(glm::vec3) { return {0, 0, 1}; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, CountsIndicesAndWinding)
{
    const ShapeCase& c = GetParam();
    const GeometryData data = c.make();
    // The size checks are assertions because the loops below index the arrays by these counts.
    // Positions, normals and texture coordinates run in parallel, one entry of each per vertex.
    ASSERT_EQ(data.positions.size(), c.vertices);
    ASSERT_EQ(data.normals.size(), c.vertices);
    ASSERT_EQ(data.uvs.size(), c.vertices);
    ASSERT_EQ(data.indices.size(), 3 * c.triangles);
    EXPECT_TRUE(data.tangents.empty());
    EXPECT_TRUE(data.bitangents.empty());

    for (std::size_t t = 0; t < c.triangles; ++t) {
        const std::uint32_t a = data.indices[3 * t];
        const std::uint32_t b = data.indices[3 * t + 1];
        const std::uint32_t d = data.indices[3 * t + 2];
        // Checking the largest of the three indices covers them all, and it must stop the test
        // before positions are read out of range.
        ASSERT_LT(std::max({a, b, d}), c.vertices) << "triangle " << t;
        const glm::vec3 pa = data.positions[a];
        const glm::vec3 pb = data.positions[b];
        const glm::vec3 pd = data.positions[d];
        // For corners running counter-clockwise as seen by the viewer, this product points at the
        // viewer. A degenerate triangle gives a zero vector and also fails, since the comparison
        // below is strict.
        const glm::vec3 ccwNormal = glm::cross(pb - pa, pd - pa);
        const glm::vec3 centre = (pa + pb + pd) / 3.0f;
        EXPECT_GT(glm::dot(ccwNormal, c.facing(centre)), 0.0f) << "triangle " << t;
    }
    for (const glm::vec2& uv : data.uvs) {
        EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
    }
}

// A sphere with L longitudes and N latitudes has 2 + (N - 1) * L vertices and 2 * L * (N - 1)
// triangles: 64 and 32 give 2 + 31 * 64 = 1986 and 2 * 64 * 31 = 3968. A tube has four vertices
// and two triangles per segment. Too few segments must give empty data. The last argument turns
// each name into a test name suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Generators, Shapes,
    ::testing::Values(
        ShapeCase{"cube", [] { return createCubeGeometry(15, 15, 15); }, 24, 12, awayFromCentre},
        ShapeCase{"box", [] { return createCubeGeometry(1, 2, 3); }, 24, 12, awayFromCentre},
        ShapeCase{"rect", [] { return createRectGeometry(10, 5); }, 4, 2, plusZ},
        ShapeCase{"billboardSphere", [] { return createSphereGeometry(64, 32, 2); }, 1986, 3968, awayFromCentre},
        ShapeCase{"coarseSphere", [] { return createSphereGeometry(3, 2, 1); }, 5, 6, awayFromCentre},
        ShapeCase{"tube", [] { return createCylinderGeometry(64, 100, 2); }, 256, 128, towardsAxis},
        ShapeCase{"triangularTube", [] { return createCylinderGeometry(3, 1, 1); }, 12, 6, towardsAxis},
        ShapeCase{"noSegments", [] { return createCylinderGeometry(0, 100, 2); }, 0, 0, towardsAxis},
        ShapeCase{"sphereOneLatitude", [] { return createSphereGeometry(8, 1, 1); }, 0, 0, awayFromCentre},
        ShapeCase{"sphereNoLongitude", [] { return createSphereGeometry(0, 8, 1); }, 0, 0, awayFromCentre}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(CubeGeometry, FacesCornersNormalsAndTextureCorners)
{
    const GeometryData cube = createCubeGeometry(15, 15, 15);
    // The order of this list is the order in which the generator must emit its faces, four
    // vertices at a time.
    const glm::vec3 faceNormals[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::uint32_t face = 0; face < 6; ++face) {
        for (std::uint32_t k = 0; k < 4; ++k) {
            // Corners are not shared between faces, because each face needs its own normal. Face
            // 2, corner 1 is vertex 4 * 2 + 1 = 9.
            const std::uint32_t v = 4 * face + k;
            EXPECT_EQ(cube.normals[v], faceNormals[face]) << v;
            EXPECT_EQ(cube.uvs[v], corners[k]) << v;
            EXPECT_EQ(glm::abs(cube.positions[v]), glm::vec3(7.5f)) << v;
            // Every vertex of a face lies on the face's side of the box.
            EXPECT_EQ(glm::dot(cube.positions[v], faceNormals[face]), 7.5f) << v;
        }
        // Both triangles share the diagonal between corners 0 and 2. Face 1 must give 4, 5, 6, 6,
        // 7, 4.
        const std::vector<std::uint32_t> expected{4 * face, 4 * face + 1, 4 * face + 2,
                                                  4 * face + 2, 4 * face + 3, 4 * face};
        EXPECT_EQ(std::vector<std::uint32_t>(cube.indices.begin() + 6 * face, cube.indices.begin() + 6 * face + 6),
                  expected);
    }
    // Texture corner (0, 0) is the lower left as seen from outside. That is at negative x on the
    // front face but at positive x on the back face, which is viewed from the other side.
    EXPECT_EQ(cube.positions[0], glm::vec3(-7.5f, -7.5f, 7.5f));
    EXPECT_EQ(cube.positions[4], glm::vec3(7.5f, -7.5f, -7.5f));
}

TEST(RectGeometry, SpansItsSizeWithTheImageTurnedHalfATurn)
{
    const GeometryData rect = createRectGeometry(10, 5);
    const std::vector<glm::vec3> positions{{-5, -2.5f, 0}, {5, -2.5f, 0}, {5, 2.5f, 0}, {-5, 2.5f, 0}};
    // Compared with an upright image, each corner has 1 - u and 1 - v, so both axes are flipped.
    // That is a half turn and not a mirror image.
    const std::vector<glm::vec2> uvs{{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    EXPECT_EQ(rect.positions, positions);
    EXPECT_EQ(rect.uvs, uvs);
    EXPECT_EQ(rect.normals, std::vector<glm::vec3>(4, glm::vec3(0, 0, 1)));
    EXPECT_EQ(rect.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
}

TEST(SphereGeometry, PolesRingsAndIndexOrder)
{
    const unsigned lon = 64;
    const unsigned lat = 32;
    const GeometryData sphere = createSphereGeometry(lon, lat, 2);

    // Poles: normals as long as the radius, v = 1 at the top and 0 at the bottom.
    EXPECT_EQ(sphere.positions[0], glm::vec3(0, 2, 0));
    EXPECT_EQ(sphere.normals[0], glm::vec3(0, 2, 0));
    // A pole is a single vertex shared by all its cap triangles, so it takes the middle of the
    // texture's width.
    EXPECT_EQ(sphere.uvs[0], glm::vec2(0.5f, 1));
    EXPECT_EQ(sphere.positions[1], glm::vec3(0, -2, 0));
    EXPECT_EQ(sphere.normals[1], glm::vec3(0, -2, 0));
    EXPECT_EQ(sphere.uvs[1], glm::vec2(0.5f, 0));

    // First vertex of the first ring.
    const double step = 3.14159265358979 / 32;
    // Ring 1 lies one latitude step, pi / 32, below the top pole. Its first vertex is on the
    // positive x side, hence the zero z.
    EXPECT_FLOAT_EQ(sphere.positions[2].x, static_cast<float>(2 * std::sin(step)));
    EXPECT_FLOAT_EQ(sphere.positions[2].y, static_cast<float>(2 * std::cos(step)));
    EXPECT_EQ(sphere.positions[2].z, 0.0f);

    // Ring vertices: on the sphere, unit normals along the position, uv = (j/L, i/N).
    for (unsigned i = 1; i < lat; ++i) {
        for (unsigned j = 0; j < lon; ++j) {
            // Vertices 0 and 1 are the poles, and ring i starts at 2 + (i - 1) * 64. Ring 2, j = 5
            // is vertex 2 + 64 + 5 = 71.
            const std::size_t v = 2 + (i - 1) * lon + j;
            EXPECT_NEAR(glm::length(sphere.positions[v]), 2.0f, 1e-5f) << v;
            EXPECT_NEAR(glm::length(sphere.normals[v] - sphere.positions[v] / 2.0f), 0.0f, 1e-6f) << v;
            EXPECT_NEAR(sphere.uvs[v].x, static_cast<float>(j) / lon, 1e-6f) << v;
            EXPECT_NEAR(sphere.uvs[v].y, static_cast<float>(i) / lat, 1e-6f) << v;
        }
    }

    // Caps first, top and bottom alternating; the seam closes back to the ring's start.
    const std::uint32_t bottom = 2 + (lat - 2) * lon;
    const auto& ix = sphere.indices;
    // Each longitude contributes six indices, a top triangle and then a bottom one. The last ring
    // starts at 2 + 30 * 64 = 1922.
    EXPECT_EQ(std::vector<std::uint32_t>(ix.begin(), ix.begin() + 6),
              (std::vector<std::uint32_t>{0, 3, 2, bottom, bottom + 1, 1}));
    // The last longitude starts at index 6 * 63 = 378. Its triangles are 0, 2, 65 and 1985, 1922,
    // 1: the neighbour of j = 63 wraps back to j = 0, as rings have no duplicate seam vertex.
    const std::size_t lastCap = 6 * (lon - 1);
    EXPECT_EQ(std::vector<std::uint32_t>(ix.begin() + lastCap, ix.begin() + lastCap + 6),
              (std::vector<std::uint32_t>{0, 2, 2 + lon - 1, bottom + lon - 1, bottom, 1}));
    // The first band triangle pair joins ring 1 (previous) and ring 2 (current) at j = 0.
    const std::uint32_t previous = 2;
    const std::uint32_t current = 2 + lon;
    // The caps fill the first 6 * 64 = 384 indices, so the bands begin there. With rings starting
    // at 2 and 66 the expected values are 66, 3, 67, 3, 66, 2.
    EXPECT_EQ(std::vector<std::uint32_t>(ix.begin() + 6 * lon, ix.begin() + 6 * lon + 6),
              (std::vector<std::uint32_t>{current, previous + 1, current + 1, previous + 1, current, previous}));
}

TEST(CylinderGeometry, SidesCapVerticesAndSeam)
{
    const GeometryData tube = createCylinderGeometry(64, 100, 2);
    // Collects every vertex that some triangle uses, so that the loop can show the cap vertices
    // are absent.
    std::set<std::uint32_t> referenced(tube.indices.begin(), tube.indices.end());
    for (std::uint32_t i = 0; i < 64; ++i) {
        // Each segment owns four vertices: bottom cap, bottom side, top cap, top side. The tube is
        // centred on the origin, so a height of 100 puts them at y = -50 and 50.
        const std::uint32_t b = 4 * i;
        const glm::vec3 bottomPoint = tube.positions[b + 1];
        EXPECT_EQ(bottomPoint.y, -50.0f);
        EXPECT_EQ(tube.positions[b + 3].y, 50.0f);
        EXPECT_NEAR(glm::length(glm::vec2(bottomPoint.x, bottomPoint.z)), 2.0f, 1e-5f);
        // Cap vertices: same place, axis normals, disc coordinates; never part of a triangle.
        EXPECT_EQ(tube.positions[b], bottomPoint);
        EXPECT_EQ(tube.normals[b], glm::vec3(0, -1, 0));
        EXPECT_EQ(tube.normals[b + 2], glm::vec3(0, 1, 0));
        // Dividing by the diameter 4 and adding one half maps -2 to 2 onto 0 to 1, so a point at x
        // = 2 gets u = 1.
        EXPECT_NEAR(tube.uvs[b].x, bottomPoint.x / 4 + 0.5f, 1e-6f);
        EXPECT_NEAR(tube.uvs[b].y, bottomPoint.z / 4 + 0.5f, 1e-6f);
        EXPECT_EQ(referenced.count(b) + referenced.count(b + 2), 0u);
        // Side vertices: outward unit normals, u around the tube, v along it.
        EXPECT_NEAR(glm::length(tube.normals[b + 1] - glm::vec3(bottomPoint.x, 0, bottomPoint.z) / 2.0f), 0, 1e-6f);
        EXPECT_NEAR(tube.uvs[b + 1].x, i / 64.0f, 1e-6f);
        EXPECT_EQ(tube.uvs[b + 1].y, 0.0f);
        EXPECT_EQ(tube.uvs[b + 3].y, 1.0f);
    }
    // The ring starts on the positive z side, unlike the sphere's rings, which start on positive
    // x.
    EXPECT_EQ(tube.positions[1], glm::vec3(0, -50, 2));
    const std::vector<std::uint32_t> lastSegment(tube.indices.end() - 6, tube.indices.end());
    // Segment 63 has side vertices 253 and 255. Its neighbour wraps around to segment 0, whose
    // side vertices are 1 and 3, and this closes the tube.
    EXPECT_EQ(lastSegment, (std::vector<std::uint32_t>{253, 3, 1, 3, 253, 255}));
}

}  // namespace
}  // namespace qel
