// assets/fonts/hearts.ttf: the life symbol font. Its character 'T' is a heart (the HUD
// draws one 'T' per life); the space is empty; every other character falls back to an
// empty glyph.
#include "Generators.h"

#include "FileOutput.h"
#include "TrueTypeWriter.h"

#include <cmath>

namespace qel::assets {

namespace {

constexpr int kHeartPoints = 40;  // samples of the heart curve; two of them are corners

// The heart curve x = 16 sin³t, y = 13 cos t − 5 cos 2t − 2 cos 3t − cos 4t, walked
// clockwise from the notch at the top. The notch and the tip are on-curve corners; the
// samples between are off-curve controls, so the outline runs smoothly through their
// midpoints.
std::vector<GlyphPoint> heartContour()
{
    std::vector<GlyphPoint> points;
    for (int k = 0; k < kHeartPoints; ++k) {
        const double t = 2.0 * M_PI * k / kHeartPoints;
        const double x = 16.0 * std::pow(std::sin(t), 3);
        const double y = 13.0 * std::cos(t) - 5.0 * std::cos(2 * t) - 2.0 * std::cos(3 * t) - std::cos(4 * t);
        // About 800 units wide, from just below the baseline to 730 units high.
        const auto fx = static_cast<std::int16_t>(std::lround(450.0 + x * 25.0));
        const auto fy = static_cast<std::int16_t>(std::lround((y + 17.0) * 26.0 - 30.0));
        points.push_back({fx, fy, k == 0 || k == kHeartPoints / 2});
    }
    return points;
}

}  // namespace

void generateHeartFont(const GeneratorContext& context)
{
    const FontInfo info{"Qel Hearts", 1000, 800, -200};
    const std::vector<FontGlyph> glyphs = {
        {' ', 300, {}},
        {'T', 900, {heartContour()}},
    };
    writeBytes(context.runDir + "/assets/fonts/hearts.ttf", buildTrueTypeFont(info, glyphs));
}

}  // namespace qel::assets
