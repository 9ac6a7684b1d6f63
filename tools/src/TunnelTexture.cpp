// assets/textures/tunnel.png: the tube's inner wall. Across the picture runs once around
// the tube (columns), down it runs the tube's whole length from the goal end (top row) to the
// entrance (bottom row), so texels are square on the 100 × 4π wall. The wall tiles around the
// tube; the strip where the tube's last segment closes the circle samples whole rows of the
// picture, so the floor rail under it (the picture's left and right edges) carries each row's
// mean colour and the strip blends in.
#include "Generators.h"

#include "Colour.h"
#include "FileOutput.h"
#include "Noise.h"

#include <cmath>
#include <vector>

namespace qel::assets {

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 2048;
constexpr int kRings = 50;           // one structural ring every 2 units of tube
constexpr int kRingsPerLight = 5;    // a light band every 10 units
constexpr int kPanelsAround = 8;
constexpr int kRailHalfWidth = 10;   // texels on each side of the seam

const Colour kPlate{0.50f, 0.53f, 0.58f};
const Colour kGroove{0.10f, 0.11f, 0.13f};
const Colour kRib{0.70f, 0.73f, 0.77f};
const Colour kLight{0.35f, 0.90f, 1.00f};

Colour wallColour(int x, int y)
{
    const float ringPeriod = static_cast<float>(kHeight) / kRings;
    const float inRing = std::fmod(static_cast<float>(y) + 0.5f, ringPeriod);
    const int ring = static_cast<int>(static_cast<float>(y) / ringPeriod);
    const float u = (static_cast<float>(x) + 0.5f) / kWidth;

    const float grain = fractalNoiseWrappedX(u * 16.0f, static_cast<float>(y) / kWidth * 16.0f, 0.5f, 16, 3, 0.5f, 3);
    Colour c = kPlate * (0.88f + 0.12f * grain);
    // Panel seams along the tube.
    const float panelPos = std::fmod(u * kPanelsAround, 1.0f) * (static_cast<float>(kWidth) / kPanelsAround);
    if (panelPos < 1.5f) {
        c = mix(c, kGroove, 0.7f);
    }
    // The ring: a groove, then a lit rib.
    if (inRing < 2.5f) {
        c = kGroove;
    } else if (inRing < 7.0f) {
        c = mix(kRib, kPlate, (inRing - 2.5f) / 4.5f);
    }
    // Light bands glow in the middle between two rings.
    if (ring % kRingsPerLight == 2) {
        const float d = std::fabs(inRing - ringPeriod / 2) / 5.0f;
        c = mix(c, kLight, clamp01(1.2f - d * d));
    }
    return c;
}

}  // namespace

void generateTunnelTexture(const GeneratorContext& context)
{
    Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        std::vector<Colour> row(kWidth);
        Colour sum;
        for (int x = 0; x < kWidth; ++x) {
            row[x] = wallColour(x, y);
            sum = sum + row[x];
        }
        const Colour mean = sum * (1.0f / kWidth);
        for (int x = 0; x < kWidth; ++x) {
            const int fromSeam = std::min(x, kWidth - 1 - x);
            const float rail = smoothstep(static_cast<float>(kRailHalfWidth), static_cast<float>(kRailHalfWidth - 4), static_cast<float>(fromSeam));
            image.set(x, y, toRgba(mix(row[x], mean, rail)));
        }
    }
    writePng(context.runDir + "/assets/textures/tunnel.png", image);
}

}  // namespace qel::assets
