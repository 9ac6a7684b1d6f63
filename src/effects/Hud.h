// Hud: what the 2-D overlay says and where, without GL: the life row, the task line and the
// three statistics lines for a window height, and the projection the text program draws with.
// TextRenderer draws these; the game sets the projection once on the text program.
#pragma once

#include "effects/RunOutcome.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

// The task line the game shows while playing.
inline constexpr const char* kTaskMessage = "Save the cats trapped on the billboard!";

// The line across the middle of the window while the game is paused.
inline constexpr const char* kPausedMessage = "Paused";

// The statistics lines, top to bottom: frames per second, mean frame time, objects drawn.
inline constexpr int kStatisticsLines = 3;

// Where and how one overlay line is drawn: the pen's start on the baseline in window pixels
// (origin bottom-left, y up), the scale of the 48-pixel glyphs and the colour.
struct TextPlacement {
    glm::vec2 pen{0.0f};
    float scale = 1.0f;
    glm::vec3 colour{1.0f};
};

struct HudLayout {
    TextPlacement lives;  // symbol font
    TextPlacement task;   // text font
    std::array<TextPlacement, kStatisticsLines> statistics;  // text font
};

// The overlay of a window `windowHeight` pixels high: the life row and the statistics hang
// from the top edge, the task line sits at the bottom whatever the height.
HudLayout hudLayout(int windowHeight);

// The paused line in a window of `width` x `height` pixels, centred both ways; `advance` is how
// far the pen moves over the line at scale 1 (pixels).
TextPlacement pausedPlacement(int width, int height, float advance);

// The run's clock in the top right corner of a window of `width` x `height` pixels, its right
// end at the margin the life row keeps on the left; `advance` as for pausedPlacement.
TextPlacement runClockPlacement(int width, int height, float advance);

// One life symbol (the symbol font's 'T') and a space per life: "T T T " for 3; "" for 0 or less.
std::string livesText(int lives);

// "FPS: <fps>", "Frametime: <ms> ms", "Objects drawn: <objects>", numbers in plain decimal.
std::array<std::string, kStatisticsLines> statisticsTexts(int fps, int frameTimeMs, int objectsDrawn);

// Milliseconds as seconds with two decimals, rounded to the nearest hundredth: "21.31". The
// run's clock, the console and the end screens all show times this way.
std::string secondsText(std::int64_t milliseconds);

// The end screens' hint, under their other lines.
inline constexpr const char* kEndScreenHint = "Enter: play again   Esc: quit";

struct EndScreenLine {
    std::string text;
    glm::vec3 colour{1.0f};
};

// The lines under an end screen's picture, top to bottom. A win: "New best time!" when it was
// one, its time and place, the best time; a loss: the best time to beat. The hint last.
std::vector<EndScreenLine> endScreenLines(const RunOutcome& outcome);

// Where an end screen's lines stand in a window of `width` x `height` pixels: a dark
// see-through band along the bottom edge (left, bottom, right, top in pixels from the
// bottom-left corner) with the lines' baselines in it, top to bottom. The text is sized to the
// picture, which fills the window's shorter side, so the band never reaches the picture's
// title at the top.
struct EndScreenLayout {
    glm::vec4 band{0.0f};
    glm::vec4 bandColour{0.0f};
    std::vector<float> baselines;
    float scale = 1.0f;  // of the 48-pixel glyphs
};
EndScreenLayout endScreenLayout(int width, int height, std::size_t lineCount);

// Window pixels (origin bottom-left) to clip space: the orthographic projection for left 0,
// right width, bottom 0, top height, near -1, far 1. Set once as the text program's "projection".
glm::mat4 textProjection(int width, int height);

}  // namespace qel
