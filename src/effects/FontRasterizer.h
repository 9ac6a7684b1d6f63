// FontRasterizer: rasterises the character codes of one font file with FreeType into 8-bit
// coverage bitmaps with tightly packed rows, without any GL call. Owns nothing past the call:
// the FreeType library and face are released before it returns.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace qel {

// One rasterised character: what TextRenderer uploads as a GL_RED texture.
struct GlyphBitmap {
    glm::ivec2 size{0};                  // width and rows, pixels
    glm::ivec2 bearing{0};               // FreeType's bitmap left and top, pixels
    unsigned advance = 0;                // pen advance, 1/64 pixel
    std::vector<unsigned char> coverage; // size.x * size.y bytes, top row first, 0-255
};

// Codes 0 to codeCount - 1 of the font file at `path`, pixelHeight pixels high; nothing for a
// code that fails to load. Prints the game's FreeType messages on standard output: a library
// that cannot be made or a face that cannot be loaded is reported once, and then every code
// fails and is reported ("ERROR::FREETYTPE: Failed to load Glyph", as the game spells it).
// Bitmaps in any of FreeType's pixel modes (1-bit strikes, 2- and 4-bit grey, colour) come
// back as 8-bit coverage. A glyph more than 1024 pixels on a side fails without being rendered.
std::vector<std::optional<GlyphBitmap>> rasteriseFont(const char* path, int codeCount, unsigned pixelHeight);

}  // namespace qel
