// Laying a string out as glyph quads: bearings, descenders, scaling, the pen's whole-pixel
// advance and bytes without glyphs.
#include "effects/GlyphQuads.h"

#include <gtest/gtest.h>

#include <array>

namespace qel {
namespace {

// Two made-up glyphs in layers 7 and 9: 'A' sits on the baseline and advances 15.625 pixels;
// 'g' starts left of the pen and reaches 8 pixels below the baseline.
const GlyphTable kGlyphs = {
    {'A', Glyph{7, {10, 20}, {2, 20}, 1000}},
    {'g', Glyph{9, {8, 12}, {-3, 4}, 640}},
};

using Quad = std::array<float, kVerticesPerQuad * kFloatsPerVertex>;

// The quad of the rectangle from (left, bottom) to (right, top) showing the glyph of `layer`
// and `size` (texels): two counter-clockwise triangles, t = 0 along the top.
Quad rectangle(float left, float bottom, float right, float top, float layer, glm::vec2 size)
{
    const float w = size.x;
    const float h = size.y;
    return {left, top, 0, 0, layer, w, h,       left, bottom, 0, 1, layer, w, h, right, bottom, 1, 1, layer, w, h,
            left, top, 0, 0, layer, w, h,       right, bottom, 1, 1, layer, w, h, right, top, 1, 0, layer, w, h};
}
const glm::vec2 kSizeOfA(10, 20);
const glm::vec2 kSizeOfG(8, 12);

// Quad `index` of the layout is `expected`, to float rounding.
void expectQuad(const GlyphQuads& quads, std::size_t index, const Quad& expected)
{
    ASSERT_LE((index + 1) * expected.size(), quads.vertices.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(quads.vertices[index * expected.size() + i], expected[i], 1e-4f)
            << "quad " << index << ", float " << i;
    }
}

TEST(GlyphQuads, OneQuadPerByteWithItsGlyphsLayerAndSize)
{
    const GlyphQuads quads = layoutGlyphQuads(kGlyphs, "Ag", 100, 50, 1.0f);
    ASSERT_EQ(quads.vertices.size(), 2u * kVerticesPerQuad * kFloatsPerVertex);
    EXPECT_EQ(quads.quadCount(), 2u);
    expectQuad(quads, 0, rectangle(102, 50, 112, 70, 7, kSizeOfA));
    // Pen at 115 (15.625 cut to 15); bearing -3; 12 rows of which 8 below the baseline.
    expectQuad(quads, 1, rectangle(112, 42, 120, 54, 9, kSizeOfG));
}

TEST(GlyphQuads, ScaleAppliesToMetricsAndToTheWholePixelAdvance)
{
    for (float scale : {0.4f, 1.5f}) {
        SCOPED_TRACE(scale);
        const GlyphQuads quads = layoutGlyphQuads(kGlyphs, "AAg", 0, 100, scale);
        ASSERT_EQ(quads.quadCount(), 3u);
        // The pen moves by 15 * scale, not 15.625 * scale; the texels stay the glyph's own.
        expectQuad(quads, 1, rectangle(17 * scale, 100, 27 * scale, 100 + 20 * scale, 7, kSizeOfA));
        expectQuad(quads, 2, rectangle(27 * scale, 100 - 8 * scale, 35 * scale, 100 + 4 * scale, 9, kSizeOfG));
    }
}

TEST(GlyphQuads, BytesWithoutGlyphsGiveEmptyQuadsAndKeepThePen)
{
    // 'B' is not in the table; 0xE9 and 0xFF are negative as char and never are.
    const GlyphQuads quads = layoutGlyphQuads(kGlyphs, "A\xE9" "B\xFF" "A", 0, 0, 1.0f);
    ASSERT_EQ(quads.quadCount(), 5u);
    for (std::size_t missing = 1; missing <= 3; ++missing) {
        expectQuad(quads, missing, rectangle(15, 0, 15, 0, 0, glm::vec2(0)));
    }
    expectQuad(quads, 4, rectangle(17, 0, 27, 20, 7, kSizeOfA));

    const GlyphQuads empty = layoutGlyphQuads(kGlyphs, "", 0, 0, 1.0f);
    EXPECT_TRUE(empty.vertices.empty());
    EXPECT_EQ(empty.quadCount(), 0u);
}

}  // namespace
}  // namespace qel
