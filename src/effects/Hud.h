// Hud: what the 2-D overlay says and where, without GL: the life row, the task line and the
// three statistics lines for a window height, and the projection the text program draws with.
// TextRenderer draws these; the game sets the projection once on the text program.
#pragma once


#include <glm/glm.hpp>

#include <array>
#include "util/Translation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// The task line the game shows while playing, in English: it is shown through tr().
inline constexpr const char* kTaskMessage = trMark("Save the cats trapped on the billboard!");

// The line across the middle of the window while the game is paused (shown through tr()).
inline constexpr const char* kPausedMessage = trMark("Paused");

// The statistics lines, top to bottom: frames per second, mean frame time, objects drawn.
inline constexpr int kStatisticsLines = 3;

// Where and how one overlay line is drawn: the pen's start on the baseline in window pixels
// (origin bottom-left, y up), the scale of the 48-pixel glyphs and the colour.
struct TextPlacement {
    glm::vec2 pen{0.0f};
    float scale = 1.0f;
    glm::vec3 colour{1.0f};
};

// The widths the HUD's texts take at scale 1 (how far the pen moves over each, penAdvance), as
// the fonts and the language make them: the layout fits what was measured, so a longer line
// (another language, a longer clock) shrinks only where it would not fit.
struct HudWidths {
    float lives = 0.0f;       // the symbol font's full life row (livesText of the lives a run starts with)
    float runClock = 0.0f;    // the clock's text now
    float runClockRoom = 0.0f;  // kRunClockRoom: the clock is fitted as at least this wide
    float task = 0.0f;        // the task line
    float statistics = 0.0f;  // the widest statistics line
    float paused = 0.0f;      // the paused line
};

// The hearts the life row keeps room for: the lives a run starts with (Lives::kStartLives).
inline constexpr int kLifeRowRoom = 5;

// The clock's text the HUD keeps room for at the least, so that in a narrow window the clock's
// first hundred seconds (a run takes about twenty) never change the layout as it gains a digit.
inline constexpr const char* kRunClockRoom = "00.00";

// How far the fonts' 48-pixel glyphs reach above and below the baseline at scale 1 (pixels,
// with a pixel to spare): what the layout keeps apart.
struct FontReach {
    float above;
    float below;
};
inline constexpr FontReach kTextFontReach{41.0f, 12.0f};
inline constexpr FontReach kSymbolFontReach{36.0f, 3.0f};

struct HudLayout {
    TextPlacement lives;     // symbol font, top left
    TextPlacement runClock;  // text font, top right: its pen where the measured clock starts
    TextPlacement task;      // text font, bottom left
    std::array<TextPlacement, kStatisticsLines> statistics;  // text font, below the life row
    TextPlacement paused;    // text font, centred both ways
};

// The overlay of a framebuffer `framebufferSize` pixels large, for texts of the measured
// `widths`. At scale 1 the life row and the clock hang from the top corners, the statistics
// below the life row and the task line along the bottom edge, as an 800 x 800 window shows them.
// Each group (the top row, the statistics, the task line, the paused line) grows up to
// `maxScale` and shrinks, below 1, only as far as it must to lie inside the window without
// touching another: so the HUD keeps its size wherever it fits at 1 (800 x 600 and larger), and
// a player's HUD size setting is its largest scale. Pixels, not screen units: on a screen of
// high density the window's framebuffer is larger than its size.
HudLayout hudLayout(glm::ivec2 framebufferSize, const HudWidths& widths, float maxScale = 1.0f);

// One life symbol (the symbol font's 'T') and a space per life: "T T T " for 3; "" for 0 or less.
std::string livesText(int lives);

// "FPS: <fps>", "Frametime: <ms> ms", "Objects drawn: <objects>", numbers in plain decimal.
std::array<std::string, kStatisticsLines> statisticsTexts(int fps, int frameTimeMs, int objectsDrawn);


// The HUD's colours that other screens' lines take too.
inline constexpr glm::vec3 kTextLineColour{0.3f, 0.7f, 0.9f};
inline constexpr glm::vec3 kNewBestLineColour{1.0f, 0.8f, 0.25f};
inline constexpr glm::vec3 kHintLineColour{0.85f, 0.85f, 0.85f};

// One line of an end screen's band, in its colour.
struct EndScreenLine {
    std::string text;
    glm::vec3 colour{1.0f};
};

// Where an end picture leaves room for the band of lines: the rows, as shares of the picture's
// height from its top, between which none of its words lie (the title above, the subtitle
// lines, or the broken heart over them, below). The pictures are painted by tools/src/EndScreens.cpp.
struct EndPictureRoom {
    float top;
    float bottom;
};
// Between "YOU WIN!" and "The cats are saved!", over the cat.
inline constexpr EndPictureRoom kWinPictureRoom{0.238f, 0.818f};
// Between "GAME OVER" and the broken heart, where the picture is empty.
inline constexpr EndPictureRoom kGameOverPictureRoom{0.287f, 0.469f};

// The share of an end picture's height that spans the window's shorter side: the end-screen
// camera, 62.5 units before the picture's 15-unit face with a field of view of 12 degrees,
// sees 2 * 62.5 * tan 6° = 13.14 units of it. The picture stands in the window's middle.
inline constexpr float kEndPictureShown = 0.8759f;

// Where an end screen's lines stand in a window of `size` pixels: a dark see-through band
// across the window (left, bottom, right, top in pixels from the bottom-left corner) with the
// lines' baselines in it, top to bottom. The text is sized to the picture, which fills the
// window's shorter side. The band lies below the picture where the window leaves room for it
// there (a tall window); otherwise in the picture's `room`, against its bottom, shrunk to fit
// it if it must: never over a word of the picture.
struct EndScreenLayout {
    glm::vec4 band{0.0f};
    glm::vec4 bandColour{0.0f};
    std::vector<float> baselines;
    float scale = 1.0f;  // of the 48-pixel glyphs
};
EndScreenLayout endScreenLayout(glm::ivec2 size, std::size_t lineCount, const EndPictureRoom& room);

// Where the end picture's rows at shares `top` and `bottom` of its height (from its top) fall in
// a window `size` pixels large: (bottom's, top's) heights above the window's bottom edge.
glm::vec2 endPictureRows(glm::ivec2 size, float top, float bottom);

// Window pixels (origin bottom-left) to clip space: the orthographic projection for left 0,
// right width, bottom 0, top height, near -1, far 1. Set once as the text program's "projection".
glm::mat4 textProjection(int width, int height);

}  // namespace qel
