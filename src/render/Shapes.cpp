#include "render/Shapes.h"

#include <array>
#include <cmath>

namespace qel {

namespace {

// Single-precision pi and 2 pi: the generators work in float throughout so that their
// vertices come out the same on every platform.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Sine and cosine of a single-precision angle, evaluated in double and rounded back.
float sinf32(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }
float cosf32(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }

void addVertex(GeometryData& data, glm::vec3 position, glm::vec3 normal, glm::vec2 uv)
{
    data.positions.push_back(position);
    data.normals.push_back(normal);
    data.uvs.push_back(uv);
}

void addTriangle(GeometryData& data, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    data.indices.insert(data.indices.end(), {a, b, c});
}

// One box face: its normal and the corners in counter-clockwise order seen from outside, as
// signs of the half extents.
struct BoxFace {
    glm::vec3 normal;
    std::array<glm::vec3, 4> corners;
};

constexpr std::array<BoxFace, 6> kBoxFaces{{
    {{0, 0, 1}, {{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}}},       // front
    {{0, 0, -1}, {{{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}}},  // back
    {{1, 0, 0}, {{{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}}}},       // right
    {{-1, 0, 0}, {{{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}}},  // left
    {{0, 1, 0}, {{{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}}},       // top
    {{0, -1, 0}, {{{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}}},  // bottom
}};

constexpr std::array<glm::vec2, 4> kBoxFaceUvs{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

}  // namespace

GeometryData createCubeGeometry(float width, float height, float depth)
{
    const glm::vec3 half(width / 2.0f, height / 2.0f, depth / 2.0f);
    GeometryData data;
    for (const BoxFace& face : kBoxFaces) {
        const auto first = static_cast<std::uint32_t>(data.positions.size());
        for (std::size_t corner = 0; corner < face.corners.size(); ++corner) {
            addVertex(data, face.corners[corner] * half, face.normal, kBoxFaceUvs[corner]);
        }
        addTriangle(data, first, first + 1, first + 2);
        addTriangle(data, first + 2, first + 3, first);
    }
    return data;
}

GeometryData createRectGeometry(float width, float height)
{
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    const glm::vec3 normal(0, 0, 1);
    GeometryData data;
    addVertex(data, {-w, -h, 0}, normal, {1, 1});
    addVertex(data, {w, -h, 0}, normal, {0, 1});
    addVertex(data, {w, h, 0}, normal, {0, 0});
    addVertex(data, {-w, h, 0}, normal, {1, 0});
    addTriangle(data, 0, 1, 2);
    addTriangle(data, 2, 3, 0);
    return data;
}

GeometryData createSphereGeometry(unsigned longitudeSegments, unsigned latitudeSegments, float radius)
{
    const std::uint32_t lon = longitudeSegments;
    const std::uint32_t lat = latitudeSegments;
    GeometryData data;
    if (lat < 2 || lon < 1) {
        return data;
    }
    const std::uint32_t vertexCount = 2 + (lat - 1) * lon;
    data.positions.reserve(vertexCount);
    data.normals.reserve(vertexCount);
    data.uvs.reserve(vertexCount);
    data.indices.reserve(6 * lon * (lat - 1));

    const auto next = [lon](std::uint32_t k) { return k + 1 == lon ? 0 : k + 1; };

    // The poles; their normals keep the radius as length.
    addVertex(data, {0, radius, 0}, {0, radius, 0}, {0.5f, 1});
    addVertex(data, {0, -radius, 0}, {0, -radius, 0}, {0.5f, 0});

    // The caps, top and bottom triangles alternating.
    const std::uint32_t bottomRing = 2 + (lat - 2) * lon;
    for (std::uint32_t k = 0; k < lon; ++k) {
        addTriangle(data, 0, 2 + next(k), 2 + k);
        addTriangle(data, bottomRing + k, bottomRing + next(k), 1);
    }

    // The rings from top to bottom; each ring after the first closes the band above it.
    for (std::uint32_t i = 1; i < lat; ++i) {
        const float theta = static_cast<float>(i) * kPi / static_cast<float>(lat);
        const float ringRadius = radius * sinf32(theta);
        const float ringHeight = radius * cosf32(theta);
        for (std::uint32_t j = 0; j < lon; ++j) {
            const float phi = (static_cast<float>(j) + static_cast<float>(j)) * kPi / static_cast<float>(lon);
            const glm::vec3 position(ringRadius * cosf32(phi), ringHeight, ringRadius * sinf32(phi));
            addVertex(data, position, position / glm::length(position), {phi / kTwoPi, theta / kPi});
            if (i >= 2) {
                const std::uint32_t previous = 2 + (i - 2) * lon;
                const std::uint32_t current = previous + lon;
                const std::uint32_t n = next(j);
                addTriangle(data, current + j, previous + n, current + n);
                addTriangle(data, previous + n, current + j, previous + j);
            }
        }
    }
    return data;
}

GeometryData createCylinderGeometry(unsigned segments, float height, float radius)
{
    GeometryData data;
    if (segments == 0) {
        return data;
    }
    data.positions.reserve(4 * segments);
    data.normals.reserve(4 * segments);
    data.uvs.reserve(4 * segments);
    data.indices.reserve(6 * segments);

    const float step = kTwoPi / static_cast<float>(segments);
    const float bottom = -height / 2.0f;
    const float top = height / 2.0f;
    for (std::uint32_t i = 0; i < segments; ++i) {
        const float angle = static_cast<float>(i) * step;
        const float s = radius * sinf32(angle);
        const float c = radius * cosf32(angle);
        // Cap vertices (kept for their disc coordinates, never referenced by a triangle) and
        // side vertices, at the bottom and then at the top.
        const glm::vec2 disc(s / radius * 0.5f + 0.5f, c / radius * 0.5f + 0.5f);
        const glm::vec3 sideNormal = glm::normalize(glm::vec3(s, 0, c));
        const float u = angle / kTwoPi;
        addVertex(data, {s, bottom, c}, {0, -1, 0}, disc);
        addVertex(data, {s, bottom, c}, sideNormal, {u, 0});
        addVertex(data, {s, top, c}, {0, 1, 0}, disc);
        addVertex(data, {s, top, c}, sideNormal, {u, 1});

        const std::uint32_t b = 4 * i;
        const std::uint32_t bNext = i + 1 == segments ? 0 : 4 * (i + 1);
        addTriangle(data, b + 1, bNext + 3, bNext + 1);
        addTriangle(data, bNext + 3, b + 1, b + 3);
    }
    return data;
}

}  // namespace qel
