// FontRasterizer: FreeType's face loading and rendering, and the conversion of whatever bitmap
// it renders into packed 8-bit coverage.
#include "effects/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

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

// Loads the glyph of `code` and renders it unless its outline is larger than maxSide pixels
// on a side. A broken font can scale a glyph to tens of thousands of pixels, which would cost
// gigabytes and seconds to render; no such glyph can be shown.
bool loadGlyph(FT_Face face, int code, unsigned maxSide)
{
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_DEFAULT) != 0) {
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

std::vector<std::optional<GlyphBitmap>> rasteriseFont(const char* path, int codeCount, unsigned pixelHeight)
{
    FreeTypeLibrary library;
    FT_Library libraryHandle = nullptr;
    if (FT_Init_FreeType(&libraryHandle) != 0) {
        std::cout << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
    } else {
        library.reset(libraryHandle);
    }

    FreeTypeFace face;
    FT_Face faceHandle = nullptr;
    if (!library || FT_New_Face(library.get(), path, 0, &faceHandle) != 0) {
        std::cout << "ERROR::FREETYPE: Failed to load font" << std::endl;
    } else {
        face.reset(faceHandle);
        FT_Set_Pixel_Sizes(face.get(), 0, pixelHeight);
    }

    std::vector<std::optional<GlyphBitmap>> glyphs(static_cast<std::size_t>(codeCount));
    for (int code = 0; code < codeCount; ++code) {
        std::optional<std::vector<unsigned char>> coverage;
        if (face && loadGlyph(face.get(), code, kMaxGlyphSide)) {
            coverage = packedCoverage(library.get(), face->glyph->bitmap);
        }
        if (!coverage) {
            std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        glyphs[static_cast<std::size_t>(code)] = GlyphBitmap{
            {static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows)},
            {slot->bitmap_left, slot->bitmap_top},
            static_cast<unsigned>(slot->advance.x),
            std::move(*coverage)};
    }
    return glyphs;
}

}  // namespace qel
