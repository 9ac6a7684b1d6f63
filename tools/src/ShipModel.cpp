// Objects/shipA_OBJ.obj: a small spaceship — fuselage with canopy, swept wings, tail fin and
// two engine nacelles — nose along −Z, +Y up, each part mapped into its atlas region.
#include "Generators.h"

#include "FileOutput.h"
#include "Mesh.h"
#include "ShipLayout.h"

#include <cmath>
#include <vector>

namespace qel::assets {

namespace {

constexpr float kPi = static_cast<float>(M_PI);

// One cross-section of a lofted part: an (super)ellipse around (xCentre, yCentre) at z.
struct Station {
    float z, halfWidth, halfHeight, yCentre;
};

struct LoftShape {
    float xCentre;
    int sides;
    float startAngle;  // where the atlas region's left edge lies, radians (0 = +X side)
    float sweep;       // 2π for closed bodies, π for the canopy's arch
    float exponent;    // < 1 squares the section off
};

float shaped(float c, float exponent) { return std::copysign(std::pow(std::fabs(c), exponent), c); }

glm::vec3 sectionPoint(const Station& s, const LoftShape& shape, int k)
{
    const bool closed = shape.sweep >= 2.0f * kPi;
    const int wrapped = closed ? k % shape.sides : k;
    const float a = shape.startAngle + shape.sweep * static_cast<float>(wrapped) / shape.sides;
    return {shape.xCentre + s.halfWidth * shaped(std::cos(a), shape.exponent),
            s.yCentre + s.halfHeight * shaped(std::sin(a), shape.exponent), s.z};
}

// A smooth body through the stations (in growing z), its section angle growing
// counter-clockwise seen from +Z, so the triangles face outwards.
void addLoft(Mesh& mesh, const std::vector<Station>& stations, const LoftShape& shape, const AtlasRegion& region)
{
    const std::uint32_t first = mesh.vertexCount();
    const float z0 = stations.front().z;
    const float length = stations.back().z - z0;
    for (const Station& s : stations) {
        for (int k = 0; k <= shape.sides; ++k) {
            mesh.addVertex({sectionPoint(s, shape, k), {0, 0, 0},
                            region.uv(static_cast<float>(k) / shape.sides, (s.z - z0) / length)});
        }
    }
    const std::uint32_t ring = static_cast<std::uint32_t>(shape.sides + 1);
    for (std::uint32_t s = 0; s + 1 < stations.size(); ++s) {
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(shape.sides); ++k) {
            const std::uint32_t a = first + s * ring + k;
            mesh.addQuad(a, a + 1, a + ring + 1, a + ring);
        }
    }
    mesh.smoothNormalsFrom(first);
}

// A flat polygon (a fan around its first point), facing the side `outward` points to; each
// corner with its own texture coordinate.
void addFlat(Mesh& mesh, const std::vector<glm::vec3>& corners, const std::vector<glm::vec2>& uvs, const glm::vec3& outward)
{
    glm::vec3 normal = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    const bool reversed = glm::dot(normal, outward) < 0.0f;
    if (reversed) {
        normal = -normal;
    }
    const std::uint32_t first = mesh.vertexCount();
    for (size_t i = 0; i < corners.size(); ++i) {
        mesh.addVertex({corners[i], normal, uvs[i]});
    }
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        if (reversed) {
            mesh.addTriangle(first, first + i + 1, first + i);
        } else {
            mesh.addTriangle(first, first + i, first + i + 1);
        }
    }
}

// A closing disc over the section of a station, the texture laid on flat as seen from
// outside (`outward` is +Z or −Z). `across` gives the region's left-to-right direction.
void addCap(Mesh& mesh, const Station& s, const LoftShape& shape, const glm::vec3& outward, const AtlasRegion& region,
            float across)
{
    std::vector<glm::vec3> corners;
    std::vector<glm::vec2> uvs;
    const glm::vec3 centre(shape.xCentre, s.yCentre, s.z);
    corners.push_back(centre);
    uvs.push_back(region.uv(0.5f, 0.5f));
    for (int k = 0; k <= shape.sides; ++k) {
        const glm::vec3 p = sectionPoint(s, shape, k);
        corners.push_back(p);
        uvs.push_back(region.uv(0.5f + 0.5f * across * (p.x - centre.x) / s.halfWidth,
                                0.5f - 0.5f * (p.y - centre.y) / s.halfHeight));
    }
    addFlat(mesh, corners, uvs, outward);
}

// A thin plate: its mid-surface outline (four corners), extruded by ±thickness/2. The two
// large faces share the texture coordinates `faceUvs`; the edges use the edge region.
void addPlate(Mesh& mesh, const std::vector<glm::vec3>& outline, const std::vector<glm::vec2>& faceUvs,
              const glm::vec3& thickness)
{
    const glm::vec3 half = thickness * 0.5f;
    std::vector<glm::vec3> top, bottom;
    for (const glm::vec3& p : outline) {
        top.push_back(p + half);
        bottom.push_back(p - half);
    }
    addFlat(mesh, top, faceUvs, half);
    addFlat(mesh, bottom, faceUvs, -half);
    glm::vec3 centre(0);
    for (const glm::vec3& p : outline) {
        centre += p / static_cast<float>(outline.size());
    }
    const std::vector<glm::vec2> edgeUvs = {kEdgeRegion.uv(0, 0), kEdgeRegion.uv(1, 0), kEdgeRegion.uv(1, 1),
                                            kEdgeRegion.uv(0, 1)};
    for (size_t i = 0; i < outline.size(); ++i) {
        const size_t j = (i + 1) % outline.size();
        const glm::vec3 mid = (outline[i] + outline[j]) * 0.5f;
        addFlat(mesh, {bottom[i], bottom[j], top[j], top[i]}, edgeUvs, mid - centre);
    }
}

void addFuselage(Mesh& mesh)
{
    const std::vector<Station> stations = {
        {-2.00f, 0.03f, 0.02f, 0.00f}, {-1.75f, 0.16f, 0.10f, 0.00f}, {-1.25f, 0.28f, 0.17f, 0.02f},
        {-0.50f, 0.36f, 0.22f, 0.03f}, {0.30f, 0.38f, 0.22f, 0.02f},  {1.00f, 0.34f, 0.19f, 0.00f},
        {1.40f, 0.30f, 0.16f, 0.00f},
    };
    // Starting at the keel puts the spine in the middle of the region.
    const LoftShape shape{0.0f, 16, -0.5f * kPi, 2.0f * kPi, 0.75f};
    addLoft(mesh, stations, shape, kFuselageRegion);
    addCap(mesh, stations.front(), shape, {0, 0, -1}, kEdgeRegion, -1.0f);
    addCap(mesh, stations.back(), shape, {0, 0, 1}, kRearRegion, 1.0f);
}

void addCanopy(Mesh& mesh)
{
    const std::vector<Station> stations = {
        {-1.38f, 0.02f, 0.01f, 0.13f}, {-1.15f, 0.12f, 0.09f, 0.13f}, {-0.85f, 0.17f, 0.16f, 0.13f},
        {-0.55f, 0.16f, 0.15f, 0.13f}, {-0.28f, 0.02f, 0.01f, 0.13f},
    };
    addLoft(mesh, stations, {0.0f, 10, 0.0f, kPi, 1.0f}, kCanopyRegion);
}

void addWings(Mesh& mesh)
{
    // Right wing, mid-surface corners (x, z): root leading, tip leading, tip trailing, root trailing.
    const glm::vec2 outline[4] = {{0.30f, -0.25f}, {1.55f, 0.75f}, {1.62f, 1.05f}, {0.30f, 1.20f}};
    std::vector<glm::vec2> uvs;
    for (const glm::vec2& p : outline) {
        uvs.push_back(kWingRegion.uv((p.x - 0.30f) / 1.32f, (p.y + 0.25f) / 1.45f));
    }
    for (float side : {1.0f, -1.0f}) {
        std::vector<glm::vec3> corners;
        for (const glm::vec2& p : outline) {
            corners.push_back({side * p.x, -0.03f, p.y});
        }
        addPlate(mesh, corners, uvs, {0, 0.05f, 0});
    }
}

void addFin(Mesh& mesh)
{
    // Mid-surface corners (z, y): root front, top front, top back, root back.
    const glm::vec2 outline[4] = {{0.45f, 0.14f}, {1.05f, 0.62f}, {1.32f, 0.62f}, {1.38f, 0.14f}};
    std::vector<glm::vec3> corners;
    std::vector<glm::vec2> uvs;
    for (const glm::vec2& p : outline) {
        corners.push_back({0.0f, p.y, p.x});
        uvs.push_back(kFinRegion.uv((p.x - 0.45f) / 0.93f, (0.62f - p.y) / 0.48f));
    }
    addPlate(mesh, corners, uvs, {0.04f, 0, 0});
}

void addEngines(Mesh& mesh)
{
    const std::vector<Station> stations = {
        {-0.15f, 0.03f, 0.03f, -0.03f}, {-0.05f, 0.11f, 0.11f, -0.03f}, {0.15f, 0.16f, 0.16f, -0.03f},
        {1.25f, 0.17f, 0.17f, -0.03f},  {1.50f, 0.15f, 0.15f, -0.03f},
    };
    for (float x : {0.58f, -0.58f}) {
        const LoftShape shape{x, 12, -0.5f * kPi, 2.0f * kPi, 1.0f};
        addLoft(mesh, stations, shape, kNacelleRegion);
        addCap(mesh, stations.front(), shape, {0, 0, -1}, kEdgeRegion, -1.0f);
        addCap(mesh, stations.back(), shape, {0, 0, 1}, kNozzleRegion, 1.0f);
    }
}

}  // namespace

void generateShipModel(const GeneratorContext& context)
{
    Mesh mesh;
    addFuselage(mesh);
    addCanopy(mesh);
    addWings(mesh);
    addFin(mesh);
    addEngines(mesh);
    writeText(context.runDir + "/Objects/shipA_OBJ.obj", mesh.toObj("shipA"));
}

}  // namespace qel::assets
