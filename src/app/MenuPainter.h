// MenuPainter: draws the menu screen on top over the paused picture: a see-through panel, the
// title, the rows with their values and the focus, the note and the best-times table, laid out
// by menuLayout from the texts' measured widths. Keeps the last layout, so that the pointer
// finds the row it rests on where it was drawn.
#pragma once

#include "effects/MenuLayout.h"
#include "game/MenuScreens.h"

#include <glm/glm.hpp>

#include <optional>

namespace qel {

class BandRenderer;
class TextRenderer;

class MenuPainter {
public:
    // Draws `view` into a framebuffer of `size` pixels; the pause menu's title is the HUD's
    // paused line at `hudScale` (the HUD size).
    void draw(const MenuView& view, TextRenderer& text, BandRenderer& band, glm::ivec2 size, float hudScale);

    // The row of the last drawn screen under `pixel` (origin bottom-left).
    std::optional<std::size_t> rowAt(glm::vec2 pixel) const;

private:
    MenuLayout layout_;
};

}  // namespace qel
