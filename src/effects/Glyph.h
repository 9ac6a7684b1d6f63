// Glyph: one character of a font rasterised for screen text, and the table of a font's
// glyphs by character code. The glyph array the layer is of belongs to the TextRenderer that
// made it.
#pragma once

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

// Glyphs by character code. Codes without an entry (a glyph that failed to load, bytes
// 128-255, which are negative as char) draw nothing and do not move the pen.
using GlyphTable = std::map<char, Glyph>;

}  // namespace qel
