// FontRasterizer: FreeType's face loading and rendering, the conversion of whatever bitmap it
// renders into packed 8-bit coverage, and the missing character's box.
#include "effects/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace qel {

namespace {

// Glyphs are drawn a few dozen pixels high; one larger than this on a side is a broken font's.
constexpr unsigned kMaxGlyphSide = 1024;

struct FreeTypeLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
// Owners of one FreeType library instance and one face; the face must go first.
using FreeTypeLibrary = std::unique_ptr<FT_LibraryRec_, FreeTypeLibraryDeleter>;
using FreeTypeFace = std::unique_ptr<FT_FaceRec_, FreeTypeFaceDeleter>;

// A bitmap FT_Bitmap_Convert fills; it owns the converted pixels.
class ConvertedBitmap {
public:
    explicit ConvertedBitmap(FT_Library library) : library_(library) { FT_Bitmap_Init(&bitmap_); }
    ~ConvertedBitmap() { FT_Bitmap_Done(library_, &bitmap_); }
    ConvertedBitmap(const ConvertedBitmap&) = delete;
    ConvertedBitmap& operator=(const ConvertedBitmap&) = delete;
    FT_Bitmap* get() { return &bitmap_; }

private:
    FT_Library library_;
    FT_Bitmap bitmap_;
};

// The rendered bitmap as rows of exactly `width` bytes of 0-255 coverage. A glyph slot's rows
// need not be packed (its pitch may exceed the width, or be negative for bottom-up rows) and
// its pixels need not be bytes (a font's 1-bit strike renders as 8 pixels a byte), while the
// texture upload reads width * rows bytes: FreeType converts it to one byte a pixel first.
std::optional<std::vector<unsigned char>> packedCoverage(FT_Library library, const FT_Bitmap& source)
{
    const unsigned width = source.width;
    const unsigned rows = source.rows;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * rows);
    if (coverage.empty()) {
        return coverage;
    }
    ConvertedBitmap converted(library);
    FT_Bitmap& bytes = *converted.get();
    if (FT_Bitmap_Convert(library, &source, &bytes, 1) != 0 || bytes.width != width || bytes.rows != rows ||
        static_cast<unsigned>(std::abs(bytes.pitch)) < width || bytes.num_grays < 2) {
        return std::nullopt;
    }
    // Levels 0 to num_grays - 1 (two for a 1-bit strike) are stretched to 0-255.
    const unsigned top = static_cast<unsigned>(bytes.num_grays) - 1;
    for (unsigned row = 0; row < rows; ++row) {
        // The converted bitmap flows downwards; a negative pitch would start at the bottom row.
        const unsigned sourceRow = bytes.pitch >= 0 ? row : rows - 1 - row;
        const unsigned char* in = bytes.buffer + static_cast<std::size_t>(sourceRow) * std::abs(bytes.pitch);
        unsigned char* out = &coverage[static_cast<std::size_t>(row) * width];
        for (unsigned x = 0; x < width; ++x) {
            out[x] = static_cast<unsigned char>(in[x] * 255u / top);
        }
    }
    return coverage;
}

// Whole pixels of one of FreeType's 26.6 size metrics (already rounded for a scalable face).
int wholePixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// Loads glyph `index` and renders it unless its outline is larger than maxSide pixels on a side.
// A broken font can scale a glyph to tens of thousands of pixels, which would cost gigabytes and
// seconds to render; no such glyph can be shown.
bool loadGlyph(FT_Face face, FT_UInt index, unsigned maxSide)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
        return false;
    }
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    const FT_Pos limit = static_cast<FT_Pos>(maxSide) * 64;  // 26.6 fixed point
    if (metrics.width < 0 || metrics.height < 0 || metrics.width > limit || metrics.height > limit) {
        return false;
    }
    return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 && face->glyph->bitmap.width <= maxSide &&
           face->glyph->bitmap.rows <= maxSide;
}

}  // namespace

std::vector<char32_t> codeRange(char32_t first, char32_t last)
{
    std::vector<char32_t> codes;
    for (char32_t code = first; code <= last && code >= first; ++code) {
        codes.push_back(code);
    }
    return codes;
}

RasterisedFont rasteriseFont(const char* path, const std::vector<char32_t>& codes, unsigned pixelHeight)
{
    FreeTypeLibrary library;
    FT_Library libraryHandle = nullptr;
    if (FT_Init_FreeType(&libraryHandle) != 0) {
        std::cout << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
    } else {
        library.reset(libraryHandle);
    }

    RasterisedFont font;
    FreeTypeFace face;
    FT_Face faceHandle = nullptr;
    if (!library || FT_New_Face(library.get(), path, 0, &faceHandle) != 0) {
        std::cout << "ERROR::FREETYPE: Failed to load font" << std::endl;
    } else {
        face.reset(faceHandle);
        FT_Set_Pixel_Sizes(face.get(), 0, pixelHeight);
        const FT_Size_Metrics& metrics = face->size->metrics;
        font.lines = {wholePixels(metrics.ascender), -wholePixels(metrics.descender), wholePixels(metrics.height)};
    }

    font.glyphs.resize(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        std::optional<std::vector<unsigned char>> coverage;
        if (face) {
            // FreeType's own character map lookup; index 0 is the face's stand-in for a
            // character it lacks, which is left to the caller to show.
            const FT_UInt index = FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(codes[i]));
            if (index == 0) {
                continue;
            }
            if (loadGlyph(face.get(), index, kMaxGlyphSide)) {
                coverage = packedCoverage(library.get(), face->glyph->bitmap);
            }
        }
        if (!coverage) {
            if (codes[i] <= kLastReportedCode) {
                std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
            }
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        font.glyphs[i] = GlyphBitmap{
            {static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows)},
            {slot->bitmap_left, slot->bitmap_top},
            static_cast<unsigned>(slot->advance.x),
            std::move(*coverage)};
    }
    return font;
}

GlyphBitmap missingCharacterBox(int capitalHeight)
{
    const int height = std::max(capitalHeight, 3);
    const int width = std::max(height * 3 / 5, 3);
    // An outline a twelfth of the height thick (a capital's stem is about a sixth), two texels
    // at the least so that it survives being drawn at half size.
    const int stroke = std::max(height / 12, 2);
    const int side = std::max(height / 8, 1);
    GlyphBitmap box{{width, height}, {side, height}, static_cast<unsigned>(width + 2 * side) * 64, {}};
    box.coverage.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const bool onOutline = row < stroke || row >= height - stroke || column < stroke || column >= width - stroke;
            box.coverage[static_cast<std::size_t>(row) * width + column] = onOutline ? 255 : 0;
        }
    }
    return box;
}

}  // namespace qel
