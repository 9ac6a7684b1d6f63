// TrueTypeWriter: builds a minimal TrueType font file (head, hhea, maxp, OS/2, name, cmap,
// loca, glyf, hmtx, post) from simple glyph outlines: one glyph per character, quadratic
// contours, no hinting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qel::assets {

struct GlyphPoint {
    std::int16_t x, y;  // font units, y up
    bool onCurve;
};

struct FontGlyph {
    char character;                        // the character mapped to it
    std::uint16_t advance;                 // font units
    std::vector<std::vector<GlyphPoint>> contours;  // outer contours clockwise
};

struct FontInfo {
    std::string family;
    std::uint16_t unitsPerEm;
    std::int16_t ascender, descender;
};

// The font file: glyph 0 is an empty .notdef, then the given glyphs in order.
std::vector<std::uint8_t> buildTrueTypeFont(const FontInfo& info, const std::vector<FontGlyph>& glyphs);

}  // namespace qel::assets
