// icons/hicolor/<n>x<n>/apps/qel.png: the game's icon for menus and launchers, one of the
// billboard's cats peeking through a porthole into space. Each size is drawn on its own (the
// drawing is vector art), so small icons keep crisp outlines instead of blurring from a large
// one.
#include "Generators.h"

#include "CairoCanvas.h"
#include "CatDrawing.h"
#include "FileOutput.h"
#include "Rng.h"

#include <cmath>
#include <string>

namespace qel::assets {

namespace {

// The sizes the desktop's icon theme asks for most (pixels), named once in the build.
constexpr int kIconSizes[] = {QEL_ICON_SIZES};

// The drawing in units of a 256-pixel icon.
constexpr double kDesignSize = 256;
constexpr double kCentre = 128;
constexpr double kPortholeRadius = 118;
constexpr double kRimWidth = 12;

void paintSpace(cairo_t* cr, double scale)
{
    cairo_pattern_t* space = cairo_pattern_create_radial(kCentre * scale, kCentre * 0.8 * scale, 10 * scale,
                                                         kCentre * scale, kCentre * scale, kPortholeRadius * scale);
    cairo_pattern_add_color_stop_rgb(space, 0, 0.30, 0.18, 0.48);
    cairo_pattern_add_color_stop_rgb(space, 1, 0.06, 0.03, 0.14);
    cairo_set_source(cr, space);
    cairo_arc(cr, kCentre * scale, kCentre * scale, kPortholeRadius * scale, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(space);
    // Stars in the upper half, where the cat leaves space free; never smaller than a pixel.
    Rng rng(0x1C0);
    setRgb(cr, 1.0, 0.95, 0.85);
    for (int i = 0; i < 14; ++i) {
        const double angle = rng.range(3.3f, 6.1f);
        const double distance = rng.range(55, 105);
        const double radius = std::max(0.6, rng.range(1.5f, 3.5f) * scale);
        cairo_arc(cr, (kCentre + distance * std::cos(angle)) * scale, (kCentre + distance * std::sin(angle)) * scale,
                  radius, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void paintCat(cairo_t* cr, double scale)
{
    CatPose cat;
    cat.x = kCentre * scale;
    cat.y = 140 * scale;
    cat.size = 124 * scale;
    cat.fur[0] = 0.96;  // the orange cat of the billboard
    cat.fur[1] = 0.62;
    cat.fur[2] = 0.22;
    cat.waveAngle = 0.35;
    // Below about 100 pixels whiskers only cross out the face.
    cat.whiskers = scale >= 0.4;
    drawCat(cr, cat);
}

// A metal rim: a light band with a dark edge either side, clear at any size.
void paintRim(cairo_t* cr, double scale)
{
    const double radius = (kPortholeRadius + kRimWidth / 2 - 1) * scale;
    cairo_arc(cr, kCentre * scale, kCentre * scale, radius, 0, 2 * M_PI);
    cairo_set_line_width(cr, (kRimWidth + 2) * scale);
    setRgb(cr, 0.10, 0.10, 0.14);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, 0, kDesignSize * scale, kDesignSize * scale);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.90, 0.92, 0.96);
    cairo_pattern_add_color_stop_rgb(metal, 0.5, 0.55, 0.58, 0.66);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.35, 0.37, 0.44);
    cairo_set_source(cr, metal);
    cairo_set_line_width(cr, (kRimWidth - 2) * scale);
    cairo_stroke(cr);
    cairo_pattern_destroy(metal);
}

Image paintIcon(int size)
{
    CairoCanvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double scale = size / kDesignSize;
    paintSpace(cr, scale);
    // The cat is seen through the porthole: whatever of it lies outside stays hidden.
    cairo_save(cr);
    cairo_arc(cr, kCentre * scale, kCentre * scale, kPortholeRadius * scale, 0, 2 * M_PI);
    cairo_clip(cr);
    paintCat(cr, scale);
    cairo_restore(cr);
    paintRim(cr, scale);
    return canvas.toImage();
}

}  // namespace

void generateIcons(const GeneratorContext& context)
{
    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        writePng(context.runDir + "/icons/hicolor/" + folder + "/apps/qel.png", paintIcon(size));
    }
}

}  // namespace qel::assets
