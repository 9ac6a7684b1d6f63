// CairoCanvas: an owned cairo image surface and drawing context for painting pictures with
// shapes and text, and DisplayFont: the game's text font loaded for cairo, so the pictures
// use the same lettering as the HUD.
#pragma once

#include "Image.h"

#include <cairo.h>

#include <memory>
#include <string>

namespace qel::assets {

class DisplayFont {
public:
    // Loads the font file; failure is fatal for the generator.
    explicit DisplayFont(const std::string& path);
    ~DisplayFont();
    DisplayFont(const DisplayFont&) = delete;
    DisplayFont& operator=(const DisplayFont&) = delete;

    cairo_font_face_t* face() const { return face_; }

private:
    cairo_font_face_t* face_ = nullptr;
};

class CairoCanvas {
public:
    CairoCanvas(int width, int height);
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Selects the font at a size in pixels, with hinting off so glyph shapes do not depend
    // on the machine's font configuration.
    void useFont(const DisplayFont& font, double size);
    // Adds the text's outline to the current path, centred on x with its baseline at y;
    // the caller fills and/or strokes it.
    void centredText(const std::string& text, double x, double y);

    // The painted pixels as straight (not premultiplied) RGBA, top row first.
    Image toImage() const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Colour helper: cairo takes 0–1 doubles.
inline void setRgb(cairo_t* cr, double r, double g, double b, double a = 1.0)
{
    cairo_set_source_rgba(cr, r, g, b, a);
}

}  // namespace qel::assets
