// assets/textures/game-over.dds and win-cat.dds: the pictures on the end-screen boxes, in
// English, and the same lettered in each of the game's languages in assets/textures/<ll>/.
// The box face the camera sees maps the picture's first stored row to its bottom edge, so
// each picture is painted the right way up and stored upside down. The end-screen camera
// sees about the middle 87% of the face, so lettering keeps clear of the margins.
#include "Generators.h"

#include "CairoCanvas.h"
#include "CatDrawing.h"
#include "DdsWriter.h"
#include "FileOutput.h"
#include "Rng.h"
#include "Translations.h"

#include <cmath>

namespace qel::assets {

namespace {

constexpr int kSize = 512;
// The widest a title may be, its outline included: inside the part of the face the camera sees,
// with room to spare. A longer title (some languages' are) is lettered smaller to fit.
constexpr double kLetteringWidth = kSize * 0.8;
// The outline's width as a share of the lettering's size; half of it lies outside the letters.
constexpr double kOutlineShare = 0.12;

// The titles, each painted in the language in use.
constexpr const char* kGameOver = trMark("GAME OVER");
constexpr const char* kLivesLost = trMark("All lives lost.");
constexpr const char* kStillTrapped = trMark("The cats are still trapped...");
constexpr const char* kYouWin = trMark("YOU WIN!");
constexpr const char* kCatsSaved = trMark("The cats are saved!");

void fillBackground(cairo_t* cr, double r0, double g0, double b0, double r1, double g1, double b1)
{
    cairo_pattern_t* bg = cairo_pattern_create_radial(kSize / 2.0, kSize / 2.0, 20, kSize / 2.0, kSize / 2.0, kSize * 0.75);
    cairo_pattern_add_color_stop_rgb(bg, 0, r0, g0, b0);
    cairo_pattern_add_color_stop_rgb(bg, 1, r1, g1, b1);
    cairo_set_source(cr, bg);
    cairo_paint(cr);
    cairo_pattern_destroy(bg);
}

// The size `text` is lettered at: `size`, or smaller where that would be wider than
// kLetteringWidth with its outline (the outline's width grows with the size).
double fittedSize(CairoCanvas& canvas, const DisplayFont& font, const char* text, double size)
{
    canvas.useFont(font, size);
    cairo_text_extents_t extents;
    cairo_text_extents(canvas.cr(), text, &extents);
    const double width = extents.width + size * kOutlineShare;
    return width <= kLetteringWidth ? size : size * kLetteringWidth / width;
}

// Big lettering in the language in use: a dark outline under a filled face.
void title(CairoCanvas& canvas, const DisplayFont& font, const char* englishText, double size, double y, double r,
           double g, double b)
{
    cairo_t* cr = canvas.cr();
    const char* text = translated(englishText);
    size = fittedSize(canvas, font, text, size);
    canvas.useFont(font, size);
    canvas.centredText(text, kSize / 2.0, y);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setRgb(cr, 0.05, 0.02, 0.02);
    cairo_set_line_width(cr, size * kOutlineShare);
    cairo_stroke_preserve(cr);
    setRgb(cr, r, g, b);
    cairo_fill(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.4, cy - s * 0.1, cx - s * 0.7, cy - s * 1.1, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.1, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

Image paintGameOver(const DisplayFont& font)
{
    CairoCanvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    fillBackground(cr, 0.35, 0.02, 0.03, 0.03, 0.0, 0.01);
    // A broken heart: two halves pushed apart along a jagged crack.
    const double cx = kSize / 2.0, cy = 300, s = 95;
    for (int half = 0; half < 2; ++half) {
        const double side = half == 0 ? -1.0 : 1.0;
        cairo_save(cr);
        // Each half tilts outwards about the heart's centre.
        cairo_translate(cr, cx + side * 14, cy + (half == 0 ? 0 : 10));
        cairo_rotate(cr, side * 0.12);
        cairo_translate(cr, -cx, -cy);
        heartPath(cr, cx, cy, s);
        // Keep one side of the crack.
        cairo_save(cr);
        cairo_new_path(cr);
        const double crack[][2] = {{0, -0.5}, {-0.15, -0.2}, {0.12, 0.05}, {-0.1, 0.35}, {0.05, 0.6}, {0, 1.0}};
        cairo_move_to(cr, cx + side * kSize, cy - s * 2);
        cairo_line_to(cr, cx, cy - s * 2);
        for (const auto& p : crack) {
            cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
        }
        cairo_line_to(cr, cx, cy + s * 2);
        cairo_line_to(cr, cx + side * kSize, cy + s * 2);
        cairo_close_path(cr);
        cairo_restore(cr);
        cairo_clip(cr);
        heartPath(cr, cx, cy, s);
        setRgb(cr, 0.75, 0.05, 0.1);
        cairo_fill_preserve(cr);
        setRgb(cr, 0.1, 0.0, 0.0);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    title(canvas, font, kGameOver, 66, 140, 0.95, 0.12, 0.1);
    title(canvas, font, kLivesLost, 32, 415, 0.95, 0.85, 0.8);
    title(canvas, font, kStillTrapped, 26, 450, 0.95, 0.85, 0.8);
    return canvas.toImage();
}

Image paintWin(const DisplayFont& font)
{
    CairoCanvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    fillBackground(cr, 0.55, 0.85, 1.0, 0.1, 0.35, 0.7);
    // Confetti.
    Rng rng(0x57494E);
    for (int i = 0; i < 90; ++i) {
        const double hue[][3] = {{1, 0.3, 0.4}, {1, 0.85, 0.2}, {0.3, 0.9, 0.4}, {0.6, 0.4, 1}, {1, 1, 1}};
        const auto& c = hue[rng.below(5)];
        setRgb(cr, c[0], c[1], c[2]);
        cairo_save(cr);
        cairo_translate(cr, rng.range(0, kSize), rng.range(0, kSize));
        cairo_rotate(cr, rng.range(0, 3.14f));
        cairo_rectangle(cr, -5, -2.5, 10, 5);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    CatPose cat;
    cat.x = kSize / 2.0;
    cat.y = 205;
    cat.size = 130;
    cat.happy = true;
    cat.waveAngle = 0.35;
    drawCat(cr, cat);
    title(canvas, font, kYouWin, 70, 115, 1.0, 0.85, 0.2);
    title(canvas, font, kCatsSaved, 36, 452, 1.0, 1.0, 1.0);
    return canvas.toImage();
}

// Both pictures, lettered in the language in use, into `folder`.
void writeEndScreens(const DisplayFont& font, const std::string& folder)
{
    writeBytes(folder + "/game-over.dds", encodeDds(paintGameOver(font).flippedVertically(), DxtFormat::Dxt3));
    writeBytes(folder + "/win-cat.dds", encodeDds(paintWin(font).flippedVertically(), DxtFormat::Dxt5));
}

}  // namespace

void generateEndScreens(const GeneratorContext& context)
{
    const DisplayFont font(context.fontPath);
    const std::string textures = context.runDir + "/assets/textures";
    // The generator runs in the C locale, where gettext gives every text as written.
    writeEndScreens(font, textures);
    if (!context.languages.empty()) {
        useCatalogues(context.catalogueDir);
    }
    for (const std::string& language : context.languages) {
        useLanguage(language);
        writeEndScreens(font, textures + "/" + language);
    }
}

}  // namespace qel::assets
