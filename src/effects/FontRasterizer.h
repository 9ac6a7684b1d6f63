// FontRasterizer: rasterises the chosen characters of one font file with FreeType into 8-bit
// coverage bitmaps with tightly packed rows, and makes the box shown for a character a font
// lacks, without any GL call. Owns nothing past the call:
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

// How a face's lines stack at its pixel height (FreeType's size metrics, whole pixels): how far
// its letters are meant to reach above and below the baseline, and the distance between
// baselines of successive lines. Zeros for a face that did not load.
struct FontLines {
    int ascender = 0;
    int descender = 0;  // below the baseline: positive
    int height = 0;
};

struct RasterisedFont {
    std::vector<std::optional<GlyphBitmap>> glyphs;  // one per code asked for, in the same order
    FontLines lines;
};

// The character codes `first` to `last`, both included.
std::vector<char32_t> codeRange(char32_t first, char32_t last);

// The last code whose failure is reported: a font that fails reports the codes 0-127 the game's
// fonts have always held, one line each as it always has, and the letters past them in silence.
inline constexpr char32_t kLastReportedCode = 0x7F;

// The glyphs of `codes` (Unicode code points) in the font file at `path`, pixelHeight pixels
// high. A code the font's character map lacks gives nothing, silently: the font does not claim
// it. Prints the game's FreeType messages on standard output: a library that cannot be made or a
// face that cannot be loaded is reported once, and then every code fails and is reported
// ("ERROR::FREETYTPE: Failed to load Glyph", as the game spells it), as is every code whose
// glyph the face has but cannot load or render; only codes up to kLastReportedCode are.
// Bitmaps in any of FreeType's pixel modes (1-bit strikes, 2- and 4-bit grey, colour) come
// back as 8-bit coverage. A glyph more than 1024 pixels on a side fails without being rendered.
RasterisedFont rasteriseFont(const char* path, const std::vector<char32_t>& codes, unsigned pixelHeight);

// The glyph shown for a character a font cannot draw: an outlined upright rectangle standing on
// the baseline, `capitalHeight` pixels high (as high as the font's capital letters) and about
// three fifths as wide, with a little room on either side in its advance. Its outline keeps
// to whole texels of full coverage, so that it stays visible when drawn small.
GlyphBitmap missingCharacterBox(int capitalHeight);

}  // namespace qel
