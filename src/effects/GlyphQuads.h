// GlyphQuads: a UTF-8 string laid out as one textured quad per character in window pixels,
// without GL, so that the text renderer can upload and draw a whole string at once: each quad
// says where its glyph's bitmap lies in the font's glyph array.
#pragma once

#include "effects/Glyph.h"

#include <string>
#include <vector>

namespace qel {

// A quad vertex is (x, y, s, t, layer, width, height): window pixels; the texture coordinates
// across the glyph's own bitmap (0 to 1, t = 0 along its top); the glyph array's layer that
// holds the bitmap and the bitmap's size in texels. A quad is two counter-clockwise triangles.
inline constexpr int kPositionFloats = 4;  // x, y, s, t
inline constexpr int kGlyphFloats = 3;     // layer, width, height
inline constexpr int kFloatsPerVertex = kPositionFloats + kGlyphFloats;
inline constexpr int kVerticesPerQuad = 6;

struct GlyphQuads {
    std::vector<float> vertices;  // kVerticesPerQuad * kFloatsPerVertex floats per character

    std::size_t quadCount() const { return vertices.size() / (kVerticesPerQuad * kFloatsPerVertex); }
};

// The quads of the UTF-8 `text` with the pen starting at (x, y) on the baseline (origin
// bottom-left, y up), one per character as decodeUtf8 reads them (a malformed byte is one
// U+FFFD). `scale` multiplies every glyph metric; each advance is cut to whole pixels before it
// is scaled, so the pen moves in multiples of the scale. A character without a glyph takes the
// table's U+FFFD glyph; where there is none either, it gives an empty quad at the pen and leaves
// the pen where it is.
GlyphQuads layoutGlyphQuads(const GlyphTable& glyphs, const std::string& text, float x, float y, float scale);

// How far the pen moves over the UTF-8 `text` at `scale` (pixels): the width the layout gives
// the line.
float penAdvance(const GlyphTable& glyphs, const std::string& text, float scale);

}  // namespace qel
