// CatDrawing: the game's cartoon cat, drawn with cairo: the cats trapped on the billboard
// video and the happy cat of the win screen.
#pragma once

#include <cairo.h>

namespace qel::assets {

struct CatPose {
    double x = 0, y = 0;  // centre of the head, pixels
    double size = 100;    // head radius is size / 2
    double fur[3] = {0.95, 0.6, 0.2};
    bool happy = false;      // closed, smiling eyes and an open smile
    bool eyesClosed = false; // a blink
    double waveAngle = 0;    // raised right paw, radians from straight up (negative: towards the head)
    bool pawRaised = true;
    bool whiskers = true;    // off where the cat is only a few dozen pixels across
};

void drawCat(cairo_t* cr, const CatPose& pose);

}  // namespace qel::assets
