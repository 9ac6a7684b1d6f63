// assets/textures/meteor/Meteor_d.dds and Meteor_n.dds: the rock's colour and its normal
// map, both painted from one relief in the longitude/latitude layout of the meteor model.
#include "Generators.h"

#include "Colour.h"
#include "DdsWriter.h"
#include "FileOutput.h"
#include "MeteorShape.h"
#include "NormalMap.h"
#include "Noise.h"

#include <cmath>

namespace qel::assets {

namespace {

// Every meteor uploads its own copies, so the pictures stay small.
constexpr int kSize = 512;

const Colour kDarkRock{0.20f, 0.18f, 0.17f};
const Colour kLightRock{0.56f, 0.50f, 0.44f};
const Colour kRust{0.45f, 0.27f, 0.16f};

glm::vec3 texelDirection(int x, int y)
{
    return meteorDirection((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
}

}  // namespace

void generateMeteorTextures(const GeneratorContext& context)
{
    HeightField relief{kSize, kSize, std::vector<float>(static_cast<size_t>(kSize) * kSize)};
    Image colour(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::vec3 d = texelDirection(x, y);
            const float h = meteorRelief(d);
            relief.values[static_cast<size_t>(y) * kSize + x] = h;
            const float tone = 0.5f + 0.5f * fractalNoise(d.x * 3.0f, d.y * 3.0f, d.z * 3.0f, 4, 0.5f, 40);
            const float rust = smoothstep(0.55f, 0.8f, 0.5f + 0.5f * fractalNoise(d.x * 2.0f, d.y * 2.0f, d.z * 2.0f, 3, 0.5f, 50));
            Colour c = mix(kDarkRock, kLightRock, clamp01(tone * 0.8f + h * 0.35f + 0.1f));
            c = mix(c, kRust, rust * 0.5f);
            colour.set(x, y, toRgba(c * (0.75f + 0.35f * clamp01(h + 0.5f))));
        }
    }
    // Relief in texel units: one unit of relief rises about 14 texels.
    for (float& v : relief.values) {
        v *= 14.0f;
    }
    NormalMapOptions options;
    options.wrapX = true;
    // A texel row at latitude θ is sin θ times as long as the equator's, spread over the
    // same number of texels; an equator texel is 2π/π = 2 times wider than it is tall.
    options.texelAspect = [](int row) {
        return 2.0f * std::sin((static_cast<float>(row) + 0.5f) / kSize * static_cast<float>(M_PI));
    };
    const Image normals = normalMapFromHeights(relief, options);

    writeBytes(context.runDir + "/assets/textures/meteor/Meteor_d.dds", encodeDds(colour, DxtFormat::Dxt1));
    writeBytes(context.runDir + "/assets/textures/meteor/Meteor_n.dds", encodeDds(normals, DxtFormat::Dxt5));
}

}  // namespace qel::assets
