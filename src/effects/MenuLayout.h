// MenuLayout: where a menu screen's title, rows, note and table stand in the window, without GL,
// from the texts' widths measured at scale 1: the drawing places the text by it and the mouse
// finds the row under the pointer by it.
#pragma once

#include "effects/Hud.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace qel {

// What a screen holds, measured with the text font at scale 1 (penAdvance).
struct MenuMeasures {
    std::size_t rows = 0;
    float widestLabel = 0.0f;
    // The widest value beside a label; 0 when no row shows one (the labels are then centred).
    float widestValue = 0.0f;
    // Lines of text above the rows (the note, a table's lines), each as wide as `widestLine`.
    std::size_t linesAbove = 0;
    float widestLine = 0.0f;
    // The title: over the middle of the window as the HUD's paused line (the pause menu, its
    // rows below it), or at the top.
    bool titleInTheMiddle = false;
    float title = 0.0f;
    float hudScale = 1.0f;  // the HUD's largest scale, which the middle title follows
};

struct MenuLayout {
    TextPlacement title;
    float scale = 1.0f;  // of the rows and the lines
    // The lines above the rows, top to bottom: their baselines.
    std::vector<float> lineBaselines;
    // Each row's box (left, bottom, right, top in pixels from the bottom-left corner), top to
    // bottom, and its baseline.
    std::vector<glm::vec4> rowBoxes;
    std::vector<float> rowBaselines;
    // Where a row's label ends (right-aligned) and its value begins. When no row shows a value
    // (`centred`), the labels are centred on `labelEnd`, the window's middle.
    float labelEnd = 0.0f;
    float valueStart = 0.0f;
    bool centred = false;
    // The see-through panel behind the rows and lines.
    glm::vec4 panel{0.0f};
};

// The screen in a framebuffer `size` pixels large: the title at its HUD size (the pause menu's)
// or up to scale 1 at the top; rows and lines at most 0.75, shrunk to fit the window's height and
// width when they must, with their boxes apart and inside the window.
MenuLayout menuLayout(glm::ivec2 size, const MenuMeasures& measures);

// The row whose box holds the point `pixel` (origin bottom-left); none between and outside.
std::optional<std::size_t> rowAt(const MenuLayout& layout, glm::vec2 pixel);

// A table's columns laid out across a window `width` pixels wide: the left edge of each column
// whose cells are `widths` wide at scale 1, at `scale`, with a gap between them, the whole
// centred.
std::vector<float> tableColumns(const std::vector<float>& widths, float scale, float width);

}  // namespace qel
