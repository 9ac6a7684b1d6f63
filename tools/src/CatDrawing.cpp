/*
 * Draws a cartoon cat with cairo at the place, size, colour and expression a CatPose gives. All
 * measures are fractions of the head's radius, so the figure scales as a whole. drawCat paints
 * from back to front, and later shapes hide the joints of earlier ones: tail, body, ears, head,
 * face and, if raised, the paw. The helpers share the context's current path, and each finishes by
 * stroking or filling it away so that the next begins with an empty one.
 */
#include "CatDrawing.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace qel::assets {

namespace {

void setFur(cairo_t* cr, const CatPose& pose, double shade = 1.0)
{
    cairo_set_source_rgb(cr, pose.fur[0] * shade, pose.fur[1] * shade, pose.fur[2] * shade);
}

// Stroking uses up the current path, so a shape that is also filled must be filled first, with the
// call that preserves the path.
void outline(cairo_t* cr, double width)
{
    cairo_set_source_rgb(cr, 0.12, 0.08, 0.06);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Adds the ellipse to the path without painting it. The path should be empty beforehand, because
// an arc is joined by a line to any current point.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path outlives the restore but the scaling does not, so a later stroke has the same width
    // all round instead of being stretched with the ellipse.
    cairo_restore(cr);
}

void drawEar(cairo_t* cr, const CatPose& pose, double side, double r, double line)
{
    const double x = pose.x, y = pose.y;
    // side is -1 or 1 and mirrors the ear. For r = 100 the tip lies 75 out and 125 up, while both
    // base corners fall inside the head's circle, which is painted later and covers them.
    cairo_move_to(cr, x + side * r * 0.85, y - r * 0.35);
    cairo_line_to(cr, x + side * r * 0.75, y - r * 1.25);
    cairo_line_to(cr, x + side * r * 0.2, y - r * 0.85);
    cairo_close_path(cr);
    setFur(cr, pose);
    cairo_fill_preserve(cr);
    outline(cr, line);
    cairo_move_to(cr, x + side * r * 0.72, y - r * 0.5);
    cairo_line_to(cr, x + side * r * 0.7, y - r * 1.05);
    cairo_line_to(cr, x + side * r * 0.35, y - r * 0.8);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.98, 0.65, 0.7);
    cairo_fill(cr);
}

void drawEye(cairo_t* cr, const CatPose& pose, double side, double r, double line)
{
    const double ex = pose.x + side * r * 0.38, ey = pose.y - r * 0.1;
    if (pose.happy || pose.eyesClosed) {
        // Happy eyes are upturned arcs; a blink is a flat line.
        if (pose.happy) {
            // Going from 0 to pi in the negative direction passes over the top, as y grows
            // downwards, and gives an arch. A pose that is both happy and eyesClosed gets this
            // arch, not the flat line.
            cairo_arc_negative(cr, ex, ey + r * 0.08, r * 0.16, 0, M_PI);
        } else {
            cairo_move_to(cr, ex - r * 0.15, ey);
            cairo_line_to(cr, ex + r * 0.15, ey);
        }
        outline(cr, line * 1.3);
        return;
    }
    ellipse(cr, ex, ey, r * 0.17, r * 0.22);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    outline(cr, line * 0.8);
    ellipse(cr, ex + side * r * 0.02, ey + r * 0.03, r * 0.09, r * 0.15);
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.12);
    cairo_fill(cr);
    // Unlike the pupil's offset, the highlight's is not multiplied by side, so it sits to the
    // upper right in both eyes, as if lit from one place.
    cairo_arc(cr, ex + r * 0.04, ey - r * 0.06, r * 0.04, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void drawFace(cairo_t* cr, const CatPose& pose, double r, double line)
{
    const double x = pose.x, y = pose.y;
    // Nose.
    cairo_move_to(cr, x - r * 0.09, y + r * 0.12);
    cairo_line_to(cr, x + r * 0.09, y + r * 0.12);
    cairo_line_to(cr, x, y + r * 0.23);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.45, 0.55);
    cairo_fill(cr);
    // Mouth: a calm "w", or an open smile for a happy cat.
    if (pose.happy) {
        cairo_move_to(cr, x - r * 0.3, y + r * 0.3);
        cairo_curve_to(cr, x - r * 0.2, y + r * 0.65, x + r * 0.2, y + r * 0.65, x + r * 0.3, y + r * 0.3);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.6, 0.1, 0.15);
        cairo_fill_preserve(cr);
        outline(cr, line);
    } else {
        cairo_move_to(cr, x - r * 0.22, y + r * 0.3);
        // The two curves meet at y + 0.23 r, the lower tip of the nose, so the mouth hangs from it
        // without a gap.
        cairo_curve_to(cr, x - r * 0.12, y + r * 0.42, x, y + r * 0.38, x, y + r * 0.23);
        cairo_curve_to(cr, x, y + r * 0.38, x + r * 0.12, y + r * 0.42, x + r * 0.22, y + r * 0.3);
        outline(cr, line);
    }
    // Returning here is possible only because the whiskers come last; anything added below would
    // be missing from a cat without them.
    if (!pose.whiskers) {
        return;
    }
    for (double side : {-1.0, 1.0}) {
        for (int i = -1; i <= 1; ++i) {
            // The outer ends are spaced twice as far apart as the inner ones (0.14 r against 0.07
            // r), which makes the three whiskers fan out.
            cairo_move_to(cr, x + side * r * 0.35, y + r * (0.2 + 0.07 * i));
            cairo_line_to(cr, x + side * r * 1.05, y + r * (0.12 + 0.14 * i));
        }
    }
    outline(cr, line * 0.6);
}

void drawPaw(cairo_t* cr, const CatPose& pose, double r, double line)
{
    // Upper arm from the right shoulder, turned by the wave angle.
    cairo_save(cr);
    // Moves the origin to the shoulder, so the rotation swings arm and paw together around it. At
    // angle 0 the arm points straight up, and a positive angle turns it clockwise on screen.
    cairo_translate(cr, pose.x + r * 0.75, pose.y + r * 1.05);
    cairo_rotate(cr, pose.waveAngle);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -r * 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A wide dark stroke under a narrower fur one leaves a border. With r = 50 and line = 3 the
    // widths are 22 and 16, so 3 remain on each side.
    cairo_set_line_width(cr, r * 0.32 + line * 2);
    cairo_set_source_rgb(cr, 0.12, 0.08, 0.06);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, r * 0.32);
    setFur(cr, pose);
    cairo_stroke(cr);
    cairo_arc(cr, 0, -r * 1.05, r * 0.21, 0, 2 * M_PI);
    setFur(cr, pose);
    cairo_fill_preserve(cr);
    outline(cr, line);
    cairo_arc(cr, 0, -r * 1.05, r * 0.08, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.98, 0.65, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void drawCat(cairo_t* cr, const CatPose& pose)
{
    // Saving covers colour, line width, cap and transformation but not the path, so the caller
    // should have no unfinished path when calling this.
    cairo_save(cr);
    const double r = pose.size / 2;
    // The lower bound keeps outlines visible on small cats: r = 20 would give 1.2 and gets 1.5,
    // and from r = 25 on the line grows with the cat.
    const double line = std::max(1.5, r * 0.06);
    // Tail, body, belly.
    cairo_move_to(cr, pose.x - r * 0.6, pose.y + r * 2.0);
    // The tail starts inside the body's ellipse, so the body painted next hides where it is
    // attached.
    cairo_curve_to(cr, pose.x - r * 1.8, pose.y + r * 2.2, pose.x - r * 1.9, pose.y + r * 0.8, pose.x - r * 1.3, pose.y + r * 0.6);
    // The round cap stays in force until the final restore, so the mouth, whiskers and stripes get
    // rounded ends as well.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 0.12, 0.08, 0.06);
    cairo_set_line_width(cr, r * 0.28 + line * 2);
    cairo_stroke_preserve(cr);
    setFur(cr, pose);
    cairo_set_line_width(cr, r * 0.28);
    cairo_stroke(cr);
    ellipse(cr, pose.x, pose.y + r * 1.6, r * 0.85, r * 1.0);
    setFur(cr, pose);
    cairo_fill_preserve(cr);
    outline(cr, line);
    ellipse(cr, pose.x, pose.y + r * 1.75, r * 0.5, r * 0.7);
    cairo_set_source_rgb(cr, 1.0, 0.95, 0.88);
    cairo_fill(cr);
    // Head.
    drawEar(cr, pose, -1, r, line);
    drawEar(cr, pose, 1, r, line);
    cairo_arc(cr, pose.x, pose.y, r, 0, 2 * M_PI);
    setFur(cr, pose);
    cairo_fill_preserve(cr);
    outline(cr, line);
    // Forehead stripes.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, pose.x + i * r * 0.22, pose.y - r * 0.95);
        cairo_line_to(cr, pose.x + i * r * 0.15, pose.y - r * 0.65);
    }
    setFur(cr, pose, 0.6);
    cairo_set_line_width(cr, line * 1.5);
    cairo_stroke(cr);
    drawEye(cr, pose, -1, r, line);
    drawEye(cr, pose, 1, r, line);
    drawFace(cr, pose, r, line);
    // Drawn last so that the raised arm lies in front of the body and head.
    if (pose.pawRaised) {
        drawPaw(cr, pose, r, line);
    }
    cairo_restore(cr);
}

}  // namespace qel::assets
