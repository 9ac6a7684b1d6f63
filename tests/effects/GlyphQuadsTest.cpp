// Laying a UTF-8 string out as glyph quads: bearings, descenders, scaling, the pen's
// whole-pixel advance, one quad per character and characters without glyphs.
#include "effects/GlyphQuads.h"

#include <gtest/gtest.h>

#include <array>

namespace qel {
namespace {

// Two made-up glyphs in layers 7 and 9: 'A' sits on the baseline and advances 15.625 pixels;
// 'g' starts left of the pen and reaches 8 pixels below the baseline.
const GlyphTable kGlyphs = {
    {U'A', Glyph{7, {10, 20}, {2, 20}, 1000}},
    {U'g', Glyph{9, {8, 12}, {-3, 4}, 640}},
};
// The same with two letters past ASCII, each with advances of its own ('Ä' in layer 3 taller
// than 'A' and 25 pixels wide, 'ß' in layer 4, 11 pixels), and the box for what it lacks
// (layer 5, 14 pixels).
const GlyphTable kLatinGlyphs = {
    {U'A', Glyph{7, {10, 20}, {2, 20}, 1000}},
    {U'g', Glyph{9, {8, 12}, {-3, 4}, 640}},
    {U'Ä', Glyph{3, {20, 26}, {1, 26}, 25 * 64}},
    {U'ß', Glyph{4, {9, 21}, {1, 21}, 11 * 64}},
    {kReplacementCharacter, Glyph{5, {12, 20}, {1, 20}, 14 * 64}},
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
const glm::vec2 kSizeOfBox(12, 20);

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

TEST(GlyphQuads, OneQuadPerCharacterNotPerByte)
{
    // "ÄßA": five bytes, three characters.
    const std::string text = "\xc3\x84\xc3\x9f" "A";
    const GlyphQuads quads = layoutGlyphQuads(kLatinGlyphs, text, 100, 50, 1.0f);
    ASSERT_EQ(quads.quadCount(), 3u);
    expectQuad(quads, 0, rectangle(101, 50, 121, 76, 3, glm::vec2(20, 26)));
    expectQuad(quads, 1, rectangle(126, 50, 135, 71, 4, glm::vec2(9, 21)));  // pen at 125
    expectQuad(quads, 2, rectangle(138, 50, 148, 70, 7, kSizeOfA));          // pen at 136
    EXPECT_FLOAT_EQ(penAdvance(kLatinGlyphs, text, 1.0f), 25 + 11 + 15);
    EXPECT_FLOAT_EQ(penAdvance(kLatinGlyphs, text, 2.0f), 2 * (25 + 11 + 15));
}

TEST(GlyphQuads, CharactersWithoutGlyphsShowTheBoxAndMoveThePen)
{
    // 'B' and the rocket are not in the table, U+FFFD is the box itself and the lone 0xE9 byte
    // is malformed: each shows the box, 14 pixels of advance.
    const std::string text = "AB\xf0\x9f\x9a\x80\xef\xbf\xbd\xe9" "A";
    const GlyphQuads quads = layoutGlyphQuads(kLatinGlyphs, text, 0, 0, 1.0f);
    ASSERT_EQ(quads.quadCount(), 6u);
    for (int box = 0; box < 4; ++box) {
        const float pen = 15.0f + 14.0f * static_cast<float>(box);
        expectQuad(quads, 1 + box, rectangle(pen + 1, 0, pen + 13, 20, 5, kSizeOfBox));
    }
    expectQuad(quads, 5, rectangle(73, 0, 83, 20, 7, kSizeOfA));  // pen at 15 + 4 * 14
    EXPECT_FLOAT_EQ(penAdvance(kLatinGlyphs, text, 1.0f), 15 + 4 * 14 + 15);
}

TEST(GlyphQuads, WithoutABoxMissingCharactersGiveEmptyQuadsAndKeepThePen)
{
    // 'B' is not in the table, 0xE9 and 0xFF are malformed bytes, 'Ä' is a whole character.
    const GlyphQuads quads = layoutGlyphQuads(kGlyphs, "A\xe9" "B\xff\xc3\x84" "A", 0, 0, 1.0f);
    ASSERT_EQ(quads.quadCount(), 6u);
    for (std::size_t missing = 1; missing <= 4; ++missing) {
        expectQuad(quads, missing, rectangle(15, 0, 15, 0, 0, glm::vec2(0)));
    }
    expectQuad(quads, 5, rectangle(17, 0, 27, 20, 7, kSizeOfA));
    EXPECT_FLOAT_EQ(penAdvance(kGlyphs, "A\xe9" "B\xff\xc3\x84" "A", 1.0f), 30);

    const GlyphQuads empty = layoutGlyphQuads(kGlyphs, "", 0, 0, 1.0f);
    EXPECT_TRUE(empty.vertices.empty());
    EXPECT_EQ(empty.quadCount(), 0u);
}

}  // namespace
}  // namespace qel
