#include "MeteorShape.h"

#include "Noise.h"
#include "Rng.h"

#include <array>
#include <cmath>

namespace qel::assets {

namespace {

constexpr int kNoiseSeed = 11;

struct Crater {
    glm::vec3 centre;
    float size;  // angular radius, radians
};

// A fixed set of craters, spread with a fixed seed.
const std::array<Crater, 14>& craters()
{
    static const std::array<Crater, 14> list = [] {
        std::array<Crater, 14> out{};
        Rng rng(0x4D455445);
        for (Crater& c : out) {
            const glm::vec3 d(rng.range(-1, 1), rng.range(-1, 1), rng.range(-1, 1));
            c.centre = glm::normalize(d + glm::vec3(0, 0, 1e-3f));
            c.size = rng.range(0.15f, 0.45f);
        }
        return out;
    }();
    return list;
}

// A bowl below the surface with a raised rim, as a function of the distance from the
// crater's centre in units of its size.
float craterProfile(float d)
{
    if (d >= 1.6f) {
        return 0.0f;
    }
    if (d < 1.0f) {
        return -0.8f * (1.0f - d * d) + 0.25f * d * d * d * d;
    }
    const float rim = (1.6f - d) / 0.6f;
    return 0.25f * rim * rim;
}

float craterField(const glm::vec3& direction)
{
    float sum = 0.0f;
    for (const Crater& c : craters()) {
        const float angle = std::acos(glm::clamp(glm::dot(direction, c.centre), -1.0f, 1.0f));
        sum += craterProfile(angle / c.size) * c.size;
    }
    return sum;
}

}  // namespace

glm::vec3 meteorDirection(float u, float t)
{
    const float phi = u * 2.0f * static_cast<float>(M_PI);
    const float theta = t * static_cast<float>(M_PI);
    // The poles are exact, so every copy of a pole vertex lands on the same point.
    const float s = (t <= 0.0f || t >= 1.0f) ? 0.0f : std::sin(theta);
    return {s * std::sin(phi), std::cos(theta), s * std::cos(phi)};
}

float meteorRadius(const glm::vec3& direction)
{
    const glm::vec3 stretched = direction * glm::vec3(1.0f, 0.8f, 1.1f);
    const float lumps = fractalNoise(direction.x * 1.4f, direction.y * 1.4f, direction.z * 1.4f, 3, 0.5f, kNoiseSeed);
    return glm::length(stretched) * (1.0f + 0.22f * lumps + 0.12f * craterField(direction));
}

float meteorRelief(const glm::vec3& direction)
{
    const float grain = fractalNoise(direction.x * 7.0f, direction.y * 7.0f, direction.z * 7.0f, 5, 0.55f, kNoiseSeed + 8);
    return glm::clamp(0.55f * craterField(direction) / 0.3f + 0.45f * grain, -1.0f, 1.0f);
}

}  // namespace qel::assets
