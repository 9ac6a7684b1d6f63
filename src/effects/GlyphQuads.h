// GlyphQuads: a string laid out as one textured quad per byte in window pixels, without GL,
// so that the text renderer can upload a whole string at once and draw each quad with its
// glyph's texture.
#pragma once

#include "effects/Glyph.h"

#include <string>
#include <vector>

namespace qel {

// A quad vertex is (x, y, s, t): window pixels and glyph texture coordinates. A quad is two
// counter-clockwise triangles.
inline constexpr int kFloatsPerVertex = 4;
inline constexpr int kVerticesPerQuad = 6;

struct GlyphQuads {
    std::vector<float> vertices;   // kVerticesPerQuad * kFloatsPerVertex floats per byte
    std::vector<GLuint> textures;  // per byte: its glyph's texture, 0 where the table has none
};

// The quads of `text` with the pen starting at (x, y) on the baseline (origin bottom-left,
// y up). `scale` multiplies every glyph metric; each advance is cut to whole pixels before it
// is scaled, so the pen moves in multiples of the scale. A byte without a glyph gives an empty
// quad at the pen and leaves the pen where it is.
GlyphQuads layoutGlyphQuads(const GlyphTable& glyphs, const std::string& text, float x, float y, float scale);

// How far the pen moves over `text` at `scale` (pixels): the width the layout gives the line.
float penAdvance(const GlyphTable& glyphs, const std::string& text, float scale);

}  // namespace qel
