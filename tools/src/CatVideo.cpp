// assets/textures/cats.mp4: three cartoon cats trapped behind bars, waving and calling for
// help, 24 s at 30 frames per second. The billboard's screens show a picture's columns from
// right to left, so every frame is stored mirrored and reads the right way round there.
#include "Generators.h"

#include "CairoCanvas.h"
#include "CatDrawing.h"
#include "Mp4Writer.h"

#include <cmath>

namespace qel::assets {

namespace {

// Paints the clip frame by frame and passes each picture to the video writer. A frame depends only
// on its time and the constants here, so no state carries over from one frame to the next. The
// painters share one canvas and must run from back to front: wall and floor, cats, bars, then the
// speech bubble and plea, which stay readable in front of the bars.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFramesPerSecond = 30;
constexpr int kSeconds = 24;
constexpr double kSecondsPerCall = 2.0;  // each cat in turn shouts for that long

struct CagedCat {
    double x;
    double fur[3];
    double phase;  // offsets the cat's wave and blink
};

// paintCallForHelp picks the caller with a remainder of 3, so that number must match the entries
// here.
constexpr CagedCat kCats[] = {
    {140, {0.96, 0.62, 0.22}, 0.0},
    {320, {0.62, 0.62, 0.66}, 0.37},
    {500, {0.22, 0.20, 0.22}, 0.71},
};

void paintBackdrop(cairo_t* cr)
{
    cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(wall, 0, 0.22, 0.12, 0.35);
    cairo_pattern_add_color_stop_rgb(wall, 1, 0.08, 0.04, 0.15);
    cairo_set_source(cr, wall);
    cairo_paint(cr);
    cairo_pattern_destroy(wall);
    setRgb(cr, 0.16, 0.10, 0.08);
    cairo_rectangle(cr, 0, 300, kWidth, 60);
    cairo_fill(cr);
}

// Derives the whole pose from the time. The cat's phase shifts its bobbing, waving and blinking,
// so the three never move in step.
void paintCat(cairo_t* cr, const CagedCat& caged, double time)
{
    CatPose pose;
    pose.x = caged.x;
    pose.y = 150 + 5 * std::sin(2 * M_PI * (time * 0.9 + caged.phase));
    pose.size = 100;
    for (int i = 0; i < 3; ++i) {
        pose.fur[i] = caged.fur[i];
    }
    // Swings between 0 and 0.7 radians; it never goes negative, which would turn the paw towards
    // the head.
    pose.waveAngle = 0.35 + 0.35 * std::sin(2 * M_PI * (time * 1.4 + caged.phase));
    // A short blink every 3.2 s.
    pose.eyesClosed = std::fmod(time + caged.phase * 3.2, 3.2) < 0.15;
    drawCat(cr, pose);
}

void paintBars(cairo_t* cr)
{
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, 0, 14, 0);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.25, 0.27, 0.30);
    cairo_pattern_add_color_stop_rgb(metal, 0.4, 0.75, 0.78, 0.82);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.2, 0.22, 0.25);
    cairo_pattern_set_extend(metal, CAIRO_EXTEND_REPEAT);
    // The bars start at x = 18, 70, 122 and so on up to 590, twelve in all.
    for (int x = 18; x < kWidth; x += 52) {
        cairo_save(cr);
        cairo_translate(cr, x, 0);
        // Cairo fixes a pattern to the transformation in force when it is set as source. Setting
        // it after the translation starts the gradient at this bar's left edge; otherwise the
        // shading would shift from bar to bar, as 52 is no multiple of 14.
        cairo_set_source(cr, metal);
        cairo_rectangle(cr, 0, 0, 14, kHeight);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_pattern_destroy(metal);
    setRgb(cr, 0.35, 0.37, 0.40);
    cairo_rectangle(cr, 0, 0, kWidth, 18);
    cairo_rectangle(cr, 0, kHeight - 24, kWidth, 24);
    cairo_fill(cr);
}

void paintCallForHelp(CairoCanvas& canvas, const DisplayFont& font, double time)
{
    cairo_t* cr = canvas.cr();
    // For example, at 7 s the quotient 3.5 is cut to 3, and 3 % 3 gives the first cat again.
    const int caller = static_cast<int>(time / kSecondsPerCall) % 3;
    const double pulse = 1.0 + 0.08 * std::sin(2 * M_PI * time * 3.0);
    const double bx = kCats[caller].x, by = 62;
    // Speech bubble above the calling cat.
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    // Scaling after the translation makes the bubble throb about its own origin, between 0.92 and
    // 1.08 times its size, instead of drifting across the picture.
    cairo_scale(cr, pulse, pulse);
    cairo_move_to(cr, -70, -28);
    cairo_line_to(cr, 70, -28);
    cairo_line_to(cr, 70, 22);
    cairo_line_to(cr, 12, 22);
    cairo_line_to(cr, 0, 42);
    cairo_line_to(cr, -8, 22);
    cairo_line_to(cr, -70, 22);
    cairo_close_path(cr);
    setRgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    setRgb(cr, 0.1, 0.05, 0.05);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    canvas.useFont(font, 38);
    canvas.centredText("HELP!", 0, 12);
    setRgb(cr, 0.85, 0.05, 0.05);
    cairo_fill(cr);
    cairo_restore(cr);
    // The plea along the bottom beam.
    canvas.useFont(font, 22);
    canvas.centredText("Save us! We are trapped!", kWidth / 2.0, kHeight - 5);
    setRgb(cr, 1.0, 0.9, 0.3);
    cairo_fill(cr);
}

}  // namespace

void generateCatVideo(const GeneratorContext& context)
{
    const DisplayFont font(context.fontPath);
    Mp4Writer video(context.runDir + "/assets/textures/cats.mp4", kWidth, kHeight, kFramesPerSecond);
    for (int i = 0; i < kSeconds * kFramesPerSecond; ++i) {
        // Computed from the frame number rather than summed up, so rounding errors don't build up
        // over the 720 frames.
        const double time = static_cast<double>(i) / kFramesPerSecond;
        CairoCanvas canvas(kWidth, kHeight);
        cairo_t* cr = canvas.cr();
        paintBackdrop(cr);
        for (const CagedCat& cat : kCats) {
            paintCat(cr, cat, time);
        }
        paintBars(cr);
        paintCallForHelp(canvas, font, time);
        video.addFrame(canvas.toImage().mirroredHorizontally());
    }
    video.finish();
}

}  // namespace qel::assets
