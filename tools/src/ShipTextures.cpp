// assets/textures/ship/s_1024_C.dds (colour) and s_1024_N.dds (normal map), painted into the
// atlas regions the ship model uses. Both come from one drawing: it runs once for the colour
// and once for the height field (panel grooves, rivets, canopy frame, vents) that the normal
// map is derived from.
#include "Generators.h"

#include "CairoCanvas.h"
#include "DdsWriter.h"
#include "FileOutput.h"
#include "NormalMap.h"
#include "Rng.h"
#include "ShipLayout.h"

#include <cmath>

namespace qel::assets {

namespace {

enum class Pass { Colour, Height };

struct Rgb {
    double r, g, b;
};

constexpr Rgb kHull{0.80, 0.82, 0.85};
constexpr Rgb kDarkMetal{0.30, 0.32, 0.36};
constexpr Rgb kAccentRed{0.78, 0.14, 0.10};
constexpr Rgb kAccentOrange{0.95, 0.55, 0.12};
constexpr Rgb kGroove{0.35, 0.36, 0.40};

// Heights on the grey scale: 0.5 is the plain hull surface.
constexpr double kSurface = 0.5;
constexpr double kGrooveDepth = 0.15;
constexpr double kRaised = 0.8;

// Draws inside one atlas region; coordinates are the region's own pixels.
class RegionPainter {
public:
    RegionPainter(cairo_t* cr, Pass pass, const AtlasRegion& region) : cr_(cr), pass_(pass), region_(region)
    {
        cairo_save(cr_);
        cairo_rectangle(cr_, region.x0, region.y0, region.width(), region.height());
        cairo_clip(cr_);
        cairo_translate(cr_, region.x0, region.y0);
    }
    ~RegionPainter() { cairo_restore(cr_); }
    RegionPainter(const RegionPainter&) = delete;
    RegionPainter& operator=(const RegionPainter&) = delete;

    double w() const { return region_.width(); }
    double h() const { return region_.height(); }
    cairo_t* cr() const { return cr_; }
    bool colourPass() const { return pass_ == Pass::Colour; }

    // Paint in `colour` on the colour pass, at `height` on the height pass.
    void source(const Rgb& colour, double height) const
    {
        if (colourPass()) {
            setRgb(cr_, colour.r, colour.g, colour.b);
        } else {
            setRgb(cr_, height, height, height);
        }
    }
    // Paint only on the colour pass (decoration without relief).
    bool colourOnly(const Rgb& colour) const
    {
        if (colourPass()) {
            setRgb(cr_, colour.r, colour.g, colour.b);
        }
        return colourPass();
    }

    void fillAll(const Rgb& colour) const
    {
        source(colour, kSurface);
        cairo_paint(cr_);
    }
    // A band across or down the region, in fractions of it.
    void fillRect(double fx0, double fy0, double fx1, double fy1) const
    {
        cairo_rectangle(cr_, fx0 * w(), fy0 * h(), (fx1 - fx0) * w(), (fy1 - fy0) * h());
        cairo_fill(cr_);
    }

    // Panel seams: `columns` × `rows` panels, each row's seams shifted, with rivets along
    // the horizontal seams.
    void panels(int columns, int rows, std::uint64_t seed) const
    {
        Rng rng(seed);
        cairo_set_line_width(cr_, colourPass() ? 2.0 : 3.0);
        source(kGroove, kGrooveDepth);
        for (int r = 1; r < rows; ++r) {
            const double y = h() * r / rows;
            cairo_move_to(cr_, 0, y);
            cairo_line_to(cr_, w(), y);
        }
        for (int r = 0; r < rows; ++r) {
            const double shift = rng.range(0.0f, 1.0f) / columns;
            for (int c = 0; c < columns; ++c) {
                const double x = w() * (c / static_cast<double>(columns) + shift);
                cairo_move_to(cr_, x, h() * r / rows);
                cairo_line_to(cr_, x, h() * (r + 1) / rows);
            }
        }
        cairo_stroke(cr_);
        source({0.62, 0.64, 0.68}, kRaised);
        for (int r = 1; r < rows; ++r) {
            const double y = h() * r / rows;
            for (double x = 8; x < w(); x += 24) {
                cairo_arc(cr_, x, y + 6, 1.8, 0, 2 * M_PI);
                cairo_fill(cr_);
            }
        }
    }

    // Recessed slots, e.g. cooling vents.
    void vents(double fx, double fy, double fw, int count) const
    {
        source({0.12, 0.12, 0.14}, kGrooveDepth);
        for (int i = 0; i < count; ++i) {
            cairo_rectangle(cr_, (fx + fw * i / count) * w(), fy * h(), fw / count * 0.5 * w(), 0.08 * h());
        }
        cairo_fill(cr_);
    }

private:
    cairo_t* cr_;
    Pass pass_;
    AtlasRegion region_;
};

void paintFuselage(cairo_t* cr, Pass pass)
{
    RegionPainter p(cr, pass, kFuselageRegion);
    p.fillAll(kHull);
    if (p.colourOnly(kAccentRed)) {
        p.fillRect(0.455, 0.0, 0.545, 1.0);  // spine stripe
        p.fillRect(0.0, 0.0, 1.0, 0.06);     // nose cone
        setRgb(cr, kAccentOrange.r, kAccentOrange.g, kAccentOrange.b);
        p.fillRect(0.235, 0.25, 0.265, 0.9);  // side flashes
        p.fillRect(0.735, 0.25, 0.765, 0.9);
        setRgb(cr, 0.42, 0.44, 0.48);
        p.fillRect(0.0, 0.0, 0.06, 1.0);  // belly
        p.fillRect(0.94, 0.0, 1.0, 1.0);
    }
    p.panels(16, 8, 101);
    p.vents(0.30, 0.82, 0.12, 5);
    p.vents(0.58, 0.82, 0.12, 5);
}

void paintWing(cairo_t* cr, Pass pass)
{
    RegionPainter p(cr, pass, kWingRegion);
    p.fillAll(kHull);
    if (p.colourOnly(kDarkMetal)) {
        p.fillRect(0.0, 0.0, 1.0, 0.07);  // leading edge
        setRgb(cr, kAccentRed.r, kAccentRed.g, kAccentRed.b);
        p.fillRect(0.84, 0.0, 1.0, 1.0);  // wing tip
        setRgb(cr, 0.16, 0.24, 0.52);
        p.fillRect(0.35, 0.12, 0.75, 0.2);  // squadron stripe
    }
    p.panels(6, 5, 202);
}

void paintFin(cairo_t* cr, Pass pass)
{
    RegionPainter p(cr, pass, kFinRegion);
    p.fillAll(kHull);
    if (p.colourOnly(kAccentRed)) {
        p.fillRect(0.0, 0.0, 1.0, 0.22);
        setRgb(cr, kAccentOrange.r, kAccentOrange.g, kAccentOrange.b);
        p.fillRect(0.0, 0.3, 1.0, 0.38);
    }
    p.panels(4, 3, 303);
}

void paintCanopy(cairo_t* cr, Pass pass)
{
    RegionPainter p(cr, pass, kCanopyRegion);
    if (p.colourPass()) {
        // Dark glass, lighter towards the top of the arch, with a reflected streak.
        cairo_pattern_t* glass = cairo_pattern_create_linear(0, 0, p.w(), 0);
        cairo_pattern_add_color_stop_rgb(glass, 0.0, 0.03, 0.06, 0.14);
        cairo_pattern_add_color_stop_rgb(glass, 0.5, 0.20, 0.45, 0.70);
        cairo_pattern_add_color_stop_rgb(glass, 1.0, 0.03, 0.06, 0.14);
        cairo_set_source(cr, glass);
        cairo_paint(cr);
        cairo_pattern_destroy(glass);
        setRgb(cr, 0.85, 0.95, 1.0, 0.7);
        p.fillRect(0.56, 0.15, 0.62, 0.55);
    } else {
        p.fillAll(kHull);
    }
    // Frame bars between the panes stand out of the glass.
    p.source(kDarkMetal, kRaised);
    p.fillRect(0.0, 0.36, 1.0, 0.41);
    p.fillRect(0.0, 0.70, 1.0, 0.75);
    p.fillRect(0.0, 0.0, 0.05, 1.0);
    p.fillRect(0.95, 0.0, 1.0, 1.0);
}

void paintNacelle(cairo_t* cr, Pass pass)
{
    RegionPainter p(cr, pass, kNacelleRegion);
    p.fillAll({0.55, 0.57, 0.61});
    if (p.colourOnly({0.08, 0.08, 0.1})) {
        p.fillRect(0.0, 0.0, 1.0, 0.1);  // intake
        // Heat tint towards the nozzle.
        cairo_pattern_t* heat = cairo_pattern_create_linear(0, 0.75 * p.h(), 0, p.h());
        cairo_pattern_add_color_stop_rgba(heat, 0.0, 0.55, 0.40, 0.25, 0.0);
        cairo_pattern_add_color_stop_rgba(heat, 1.0, 0.55, 0.35, 0.30, 0.9);
        cairo_set_source(cr, heat);
        p.fillRect(0.0, 0.75, 1.0, 1.0);
        cairo_pattern_destroy(heat);
    }
    // Cooling rings.
    p.source(kGroove, kGrooveDepth);
    for (double f : {0.78, 0.84, 0.90}) {
        p.fillRect(0.0, f, 1.0, f + 0.015);
    }
    p.panels(8, 3, 404);
}

// The glow of a thruster: white-hot centre through orange to the dark rim.
void paintGlow(cairo_t* cr, double cx, double cy, double radius)
{
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(glow, 0.0, 1.0, 0.98, 0.85);
    cairo_pattern_add_color_stop_rgb(glow, 0.35, 1.0, 0.80, 0.30);
    cairo_pattern_add_color_stop_rgb(glow, 0.75, 0.95, 0.35, 0.05);
    cairo_pattern_add_color_stop_rgb(glow, 1.0, 0.35, 0.08, 0.02);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void paintNozzle(cairo_t* cr, Pass pass)
{
    RegionPainter p(cr, pass, kNozzleRegion);
    p.fillAll(kDarkMetal);
    if (p.colourPass()) {
        paintGlow(cr, p.w() / 2, p.h() / 2, p.w() * 0.43);
    } else {
        // The nozzle lip stands out around the glowing throat.
        cairo_set_line_width(cr, 6.0);
        setRgb(cr, kRaised, kRaised, kRaised);
        cairo_arc(cr, p.w() / 2, p.h() / 2, p.w() * 0.45, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
}

void paintRear(cairo_t* cr, Pass pass)
{
    RegionPainter p(cr, pass, kRearRegion);
    p.fillAll(kDarkMetal);
    p.panels(3, 3, 505);
    if (p.colourPass()) {
        paintGlow(cr, p.w() / 2, p.h() / 2, p.w() * 0.3);
    }
}

void paintEdges(cairo_t* cr, Pass pass)
{
    RegionPainter p(cr, pass, kEdgeRegion);
    p.fillAll({0.45, 0.47, 0.5});
}

void paintShip(cairo_t* cr, Pass pass)
{
    // Background for any texel no part uses.
    if (pass == Pass::Colour) {
        setRgb(cr, kHull.r, kHull.g, kHull.b);
    } else {
        setRgb(cr, kSurface, kSurface, kSurface);
    }
    cairo_paint(cr);
    using Painter = void (*)(cairo_t*, Pass);
    for (Painter paint : {paintFuselage, paintWing, paintFin, paintCanopy, paintNacelle, paintNozzle, paintRear, paintEdges}) {
        paint(cr, pass);
    }
}

HeightField heightsOf(const Image& grey)
{
    HeightField heights{grey.width(), grey.height(), std::vector<float>(static_cast<size_t>(grey.width()) * grey.height())};
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            // A full grey step is about 6 texels of relief.
            heights.values[static_cast<size_t>(y) * grey.width() + x] = grey.at(x, y).r / 255.0f * 6.0f;
        }
    }
    return heights;
}

}  // namespace

void generateShipTextures(const GeneratorContext& context)
{
    CairoCanvas colour(kShipTextureSize, kShipTextureSize);
    paintShip(colour.cr(), Pass::Colour);
    CairoCanvas height(kShipTextureSize, kShipTextureSize);
    cairo_set_antialias(height.cr(), CAIRO_ANTIALIAS_GRAY);
    paintShip(height.cr(), Pass::Height);

    const Image normals = normalMapFromHeights(heightsOf(height.toImage()), NormalMapOptions{});
    writeBytes(context.runDir + "/assets/textures/ship/s_1024_C.dds", encodeDds(colour.toImage(), DxtFormat::Dxt1));
    writeBytes(context.runDir + "/assets/textures/ship/s_1024_N.dds", encodeDds(normals, DxtFormat::Dxt5));
}

}  // namespace qel::assets
