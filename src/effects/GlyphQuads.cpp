#include "effects/GlyphQuads.h"

namespace qel {

namespace {

// The glyph that draws `code`: its own, else the table's stand-in for what it lacks, else none.
const Glyph* glyphFor(const GlyphTable& glyphs, char32_t code)
{
    auto found = glyphs.find(code);
    if (found == glyphs.end()) {
        found = glyphs.find(kReplacementCharacter);
    }
    return found != glyphs.end() ? &found->second : nullptr;
}

// The pen's move over `glyph` at `scale`: whole pixels, then scaled.
float scaledAdvance(const Glyph& glyph, float scale) { return static_cast<float>(glyph.advance >> 6) * scale; }

}  // namespace

GlyphQuads layoutGlyphQuads(const GlyphTable& glyphs, const std::string& text, float x, float y, float scale)
{
    const std::u32string codes = decodeUtf8(text);
    GlyphQuads quads;
    quads.vertices.reserve(codes.size() * kVerticesPerQuad * kFloatsPerVertex);
    for (char32_t code : codes) {
        const Glyph* found = glyphFor(glyphs, code);
        const Glyph glyph = found != nullptr ? *found : Glyph{};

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

        x += scaledAdvance(glyph, scale);
    }
    return quads;
}

float penAdvance(const GlyphTable& glyphs, const std::string& text, float scale)
{
    float advance = 0.0f;
    for (char32_t code : decodeUtf8(text)) {
        if (const Glyph* glyph = glyphFor(glyphs, code)) {
            advance += scaledAdvance(*glyph, scale);
        }
    }
    return advance;
}

}  // namespace qel
