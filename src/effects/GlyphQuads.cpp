#include "effects/GlyphQuads.h"

namespace qel {

GlyphQuads layoutGlyphQuads(const GlyphTable& glyphs, const std::string& text, float x, float y, float scale)
{
    GlyphQuads quads;
    quads.vertices.reserve(text.size() * kVerticesPerQuad * kFloatsPerVertex);
    for (char c : text) {
        const auto found = glyphs.find(c);
        const Glyph glyph = found != glyphs.end() ? found->second : Glyph{};

        const float left = x + static_cast<float>(glyph.bearing.x) * scale;
        const float bottom = y - static_cast<float>(glyph.size.y - glyph.bearing.y) * scale;
        const float right = left + static_cast<float>(glyph.size.x) * scale;
        const float top = bottom + static_cast<float>(glyph.size.y) * scale;
        const float layer = static_cast<float>(glyph.layer);
        const float width = static_cast<float>(glyph.size.x);
        const float height = static_cast<float>(glyph.size.y);
        // The bitmap's first row is the glyph's top: t = 0 along the top edge.
        quads.vertices.insert(quads.vertices.end(), {
            left, top, 0.0f, 0.0f, layer, width, height,
            left, bottom, 0.0f, 1.0f, layer, width, height,
            right, bottom, 1.0f, 1.0f, layer, width, height,
            left, top, 0.0f, 0.0f, layer, width, height,
            right, bottom, 1.0f, 1.0f, layer, width, height,
            right, top, 1.0f, 0.0f, layer, width, height,
        });

        x += static_cast<float>(glyph.advance >> 6) * scale;
    }
    return quads;
}

float penAdvance(const GlyphTable& glyphs, const std::string& text, float scale)
{
    float advance = 0.0f;
    for (char c : text) {
        const auto found = glyphs.find(c);
        if (found != glyphs.end()) {
            advance += static_cast<float>(found->second.advance >> 6) * scale;
        }
    }
    return advance;
}

}  // namespace qel
