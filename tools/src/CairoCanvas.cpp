/*
 * Paints shapes and text into memory with cairo and hands the result over as an Image. A
 * DisplayFont turns a font file into a cairo face, useFont selects it on a canvas's context, and
 * centredText adds glyph outlines to that context's current path for the caller to paint. toImage
 * then reads the surface's pixels back. The font has to be selected before text is placed, because
 * centring measures with the current one.
 */
#include "CairoCanvas.h"

#include "FileOutput.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace qel::assets {

namespace {

// One FreeType library for the generator's whole run: cairo keeps faces (and through them
// the library) in its caches until the process ends.
FT_Library freeTypeLibrary()
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            fail("cannot initialise FreeType");
        }
        return lib;
    }();
    return library;
}

// Only the address of this object matters: cairo uses it as the key of the attached data.
const cairo_user_data_key_t kFtFaceKey{};

void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

DisplayFont::DisplayFont(const std::string& path)
{
    FT_Face ftFace = nullptr;
    if (FT_New_Face(freeTypeLibrary(), path.c_str(), 0, &ftFace) != 0) {
        fail("cannot load the font " + path);
    }
    face_ = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    // The FreeType face must live as long as cairo's face, which cairo may keep cached.
    if (cairo_font_face_set_user_data(face_, &kFtFaceKey, ftFace, doneFace) != CAIRO_STATUS_SUCCESS) {
        // Once attached, the FreeType face is released by cairo through doneFace. Here attaching
        // failed, so it has to be released by hand.
        FT_Done_Face(ftFace);
        fail("cannot attach the font " + path);
    }
}

DisplayFont::~DisplayFont() { cairo_font_face_destroy(face_); }

CairoCanvas::CairoCanvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_))
{
    // A surface that could not be created yields a context in an error state, so this one check
    // covers both.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        fail("cannot create a cairo canvas");
    }
}

CairoCanvas::~CairoCanvas()
{
    // The context goes first, as it was made from the surface.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void CairoCanvas::useFont(const DisplayFont& font, double size)
{
    cairo_set_font_face(cr_, font.face());
    cairo_set_font_size(cr_, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

void CairoCanvas::centredText(const std::string& text, double x, double y)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    // x_bearing is the gap from the pen position to the ink. With x 100, width 40 and bearing 3
    // the pen starts at 77, so the ink runs from 80 to 120.
    cairo_move_to(cr_, x - extents.width / 2 - extents.x_bearing, y);
    cairo_text_path(cr_, text.c_str());
}

Image CairoCanvas::toImage() const
{
    // Drawing still pending must reach the memory before it is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    Image image(width_, height_);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            // ARGB32 is premultiplied, native-endian 0xAARRGGBB.
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            auto unpremultiply = [a](unsigned c) {
                // Adding a / 2 rounds to nearest: alpha 128 with a stored 64 gives (16320 + 64) /
                // 128 = 128. Alpha 0 would divide by zero and has no colour to recover.
                return static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
            };
            image.set(x, y, {unpremultiply((p >> 16) & 0xFF), unpremultiply((p >> 8) & 0xFF), unpremultiply(p & 0xFF),
                             static_cast<std::uint8_t>(a)});
        }
    }
    return image;
}

}  // namespace qel::assets
