// Glyph: one character of a font rasterised for screen text, and the table of a font's
// glyphs by Unicode code point. The glyph array the layer is of belongs to the TextRenderer that
// made it.
#pragma once

#include "util/Utf8.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <map>

namespace qel {

struct Glyph {
    int layer = 0;           // the layer of the font's glyph array holding the coverage bitmap
                             // at its origin, first row at the top; 0 when it has no pixels
    glm::ivec2 size{0};      // bitmap width and rows, pixels
    glm::ivec2 bearing{0};   // from the pen to the bitmap's left edge and up to its top row, pixels
    unsigned advance = 0;    // pen advance to the next character, 1/64 pixel (FreeType's 26.6)
};

// Glyphs by code point. A table may hold a glyph at kReplacementCharacter (the text font's
// outlined box): it stands for every code point without an entry of its own (one the font lacks,
// one outside what was rasterised, one that failed to load, a malformed byte). In a table
// without it such a code point draws nothing and does not move the pen.
using GlyphTable = std::map<char32_t, Glyph>;

}  // namespace qel
