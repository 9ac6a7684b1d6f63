// assets/textures/skybox/{right,left,top,bottom,front,back}.jpg: a starfield with a faint
// nebula. Every texel is painted from the direction the cube map samples it at (OpenGL's
// face orientation: row 0 is t = 0), so the six faces meet without seams.
#include "Generators.h"

#include "Colour.h"
#include "FileOutput.h"
#include "Noise.h"
#include "Rng.h"

#include <glm/glm.hpp>

#include <cmath>
#include <vector>

namespace qel::assets {

namespace {

constexpr int kSize = 1024;
constexpr int kStars = 3000;
constexpr int kJpegQuality = 92;

// A face: its file, and the sampling direction of face coordinates (s, t) in [-1, 1]:
// axis + s · sAxis + t · tAxis.
struct CubeFace {
    const char* file;
    glm::vec3 axis, sAxis, tAxis;
};

const CubeFace kFaces[6] = {
    {"right.jpg", {1, 0, 0}, {0, 0, -1}, {0, -1, 0}},  {"left.jpg", {-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {"top.jpg", {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},      {"bottom.jpg", {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {"front.jpg", {0, 0, 1}, {1, 0, 0}, {0, -1, 0}},   {"back.jpg", {0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
};

struct Star {
    glm::vec3 direction;
    float size;  // angular radius of the glow, radians
    Colour colour;
};

// The galaxy's plane: stars and nebula gather near it.
const glm::vec3 kGalacticPole = glm::normalize(glm::vec3(0.3f, 1.0f, 0.45f));

float bandWeight(const glm::vec3& d)
{
    const float h = glm::dot(d, kGalacticPole);
    return std::exp(-h * h / 0.08f);
}

std::vector<Star> makeStars()
{
    Rng rng(0x53544152);
    std::vector<Star> stars;
    while (static_cast<int>(stars.size()) < kStars) {
        glm::vec3 d(rng.range(-1, 1), rng.range(-1, 1), rng.range(-1, 1));
        const float len = glm::length(d);
        if (len < 0.05f || len > 1.0f) {
            continue;
        }
        d /= len;
        if (rng.unit() > 0.35f + 0.65f * bandWeight(d)) {
            continue;
        }
        const float brightness = std::pow(rng.unit(), 4.0f);
        const Colour tints[] = {{1.0f, 1.0f, 1.0f}, {0.75f, 0.85f, 1.0f}, {1.0f, 0.9f, 0.7f}, {1.0f, 0.75f, 0.6f}};
        stars.push_back({d, 0.0008f + 0.0022f * brightness, tints[rng.below(4)] * (0.6f + 0.4f * brightness)});
    }
    return stars;
}

Colour nebula(const glm::vec3& d)
{
    const glm::vec3 p = d * 2.2f;
    const float cloud = 0.5f + 0.5f * fractalNoise(p.x, p.y, p.z, 5, 0.55f, 21);
    const float hue = 0.5f + 0.5f * fractalNoise(p.x * 0.7f, p.y * 0.7f, p.z * 0.7f, 2, 0.5f, 31);
    const float density = smoothstep(0.45f, 0.85f, cloud) * (0.25f + 0.75f * bandWeight(d));
    const Colour purple{0.32f, 0.10f, 0.42f};
    const Colour teal{0.08f, 0.30f, 0.42f};
    const Colour space{0.004f, 0.006f, 0.018f};
    return space + mix(purple, teal, hue) * (density * 0.55f);
}

glm::vec3 texelDirection(const CubeFace& face, int x, int y)
{
    const float s = 2.0f * (static_cast<float>(x) + 0.5f) / kSize - 1.0f;
    const float t = 2.0f * (static_cast<float>(y) + 0.5f) / kSize - 1.0f;
    return glm::normalize(face.axis + s * face.sAxis + t * face.tAxis);
}

// Adds every star's glow to the face, by the angle between each texel's direction and the
// star's, so a star on an edge glows on both faces alike.
void addStars(const CubeFace& face, const std::vector<Star>& stars, std::vector<Colour>& texels)
{
    const float texelAngle = 2.0f / kSize;  // at the face centre
    for (const Star& star : stars) {
        const float along = glm::dot(star.direction, face.axis);
        if (along <= 0.0f) {
            continue;
        }
        const glm::vec3 q = star.direction / along;
        const float cx = (glm::dot(q, face.sAxis) + 1.0f) * 0.5f * kSize;
        const float cy = (glm::dot(q, face.tAxis) + 1.0f) * 0.5f * kSize;
        const int reach = static_cast<int>(std::ceil(star.size * 3.0f / texelAngle * 1.8f)) + 1;
        for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y) {
            for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
                if (x < 0 || y < 0 || x >= kSize || y >= kSize) {
                    continue;
                }
                const float angle = std::acos(glm::clamp(glm::dot(texelDirection(face, x, y), star.direction), -1.0f, 1.0f));
                const float glow = std::exp(-(angle * angle) / (star.size * star.size));
                Colour& c = texels[static_cast<size_t>(y) * kSize + x];
                c = c + star.colour * glow;
            }
        }
    }
}

}  // namespace

void generateSkyBox(const GeneratorContext& context)
{
    const std::vector<Star> stars = makeStars();
    for (const CubeFace& face : kFaces) {
        std::vector<Colour> texels(static_cast<size_t>(kSize) * kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                texels[static_cast<size_t>(y) * kSize + x] = nebula(texelDirection(face, x, y));
            }
        }
        addStars(face, stars, texels);
        Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                image.set(x, y, toRgba(texels[static_cast<size_t>(y) * kSize + x]));
            }
        }
        writeJpeg(context.runDir + "/assets/textures/skybox/" + face.file, image, kJpegQuality);
    }
}

}  // namespace qel::assets
