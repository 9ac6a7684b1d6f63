/*
 * Converts text widths measured at scale 1 into pixel positions, with y growing upwards from the
 * window's bottom edge. The title is placed first, because the space left under it limits the one
 * scale that lines and rows share. From there a running top edge moves down, one equal step per
 * line, and the rows continue where the lines stop. The hit test reads the boxes stored by that
 * pass, so it matches a drawing only when both use the same layout. No state is kept between
 * calls.
 */
#include "effects/MenuLayout.h"

#include <algorithm>
#include <numeric>

namespace qel {

namespace {

// Rows and lines are drawn at most this size; the title at most at scale 1.
constexpr float kRowScale = 0.75f;
// A row's height at scale 1: the text's reach and some air between rows.
constexpr float kRowStep = (kTextFontReach.above + kTextFontReach.below) * 1.2f;
// Room around everything, and between a label and its value (pixels at scale 1).
constexpr float kMargin = 16.0f;
constexpr float kColumnGap = 40.0f;

}  // namespace

MenuLayout menuLayout(glm::ivec2 size, const MenuMeasures& m)
{
    MenuLayout layout;
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    float below;  // where the space for lines and rows begins under the title, from the bottom
    if (m.titleInTheMiddle) {
        HudWidths widths;
        widths.paused = m.title;
        layout.title = hudLayout(size, widths, m.hudScale).paused;
        below = layout.title.pen.y - kTextFontReach.below * layout.title.scale - kMargin;
    } else {
        // The tightest of three limits wins: the width inside the margins, 12% of the height, and
        // 1. The floor of 1 under the title's width avoids dividing by zero for an empty title,
        // and the clamp stops a window narrower than two margins from giving a negative scale.
        const float titleScale = std::clamp(std::min((width - 2.0f * kMargin) / std::max(m.title, 1.0f),
                                                     height * 0.12f / (kTextFontReach.above + kTextFontReach.below)),
                                            0.0f, 1.0f);
        const float baseline = height - kMargin - kTextFontReach.above * titleScale;
        layout.title = {{(width - m.title * titleScale) * 0.5f, baseline}, titleScale, kTextLineColour};
        below = baseline - kTextFontReach.below * titleScale - kMargin;
    }
    const std::size_t lines = m.linesAbove + m.rows;
    const float room = std::max(below - kMargin, 0.0f);
    // The gap counts only when a value is shown: label 300 and value 100 make 440, so a window 252
    // wide limits the scale to 220 / 440 = 0.5.
    const float widest = std::max({m.widestLabel + (m.widestValue > 0.0f ? m.widestValue + kColumnGap : 0.0f),
                                   m.widestLine, 1.0f});
    float scale = kRowScale;
    if (lines > 0) {
        scale = std::min(scale, room / (static_cast<float>(lines) * kRowStep));
    }
    scale = std::min(scale, (width - 2.0f * kMargin) / widest);
    layout.scale = scale;

    const float step = kRowStep * scale;
    float top = below;
    for (std::size_t i = 0; i < m.linesAbove; ++i) {
        // The baseline sits 1.1 descents above the slot's bottom, which keeps descenders inside
        // the slot.
        layout.lineBaselines.push_back(top - step + kTextFontReach.below * scale * 1.1f);
        top -= step;
    }
    layout.centred = m.widestValue <= 0.0f;
    const float rowsWidth = m.widestLabel * scale + (layout.centred ? 0.0f : (m.widestValue + kColumnGap) * scale);
    const float centre = width * 0.5f;
    if (layout.centred) {
        layout.labelEnd = centre;
        layout.valueStart = centre;
    } else {
        // Label and value columns are centred as one block: with widths 300 and 100, scale 0.5 and
        // a window of 800, left is 290, labels end at 440 and values start at 460.
        const float left = centre - rowsWidth * 0.5f;
        layout.labelEnd = left + m.widestLabel * scale;
        layout.valueStart = layout.labelEnd + kColumnGap * scale;
    }
    const float boxHalf = std::max(rowsWidth, m.widestLine * scale) * 0.5f + kMargin;
    for (std::size_t i = 0; i < m.rows; ++i) {
        const float rowTop = top - static_cast<float>(i) * step;
        layout.rowBoxes.emplace_back(centre - boxHalf, rowTop - step, centre + boxHalf, rowTop);
        layout.rowBaselines.push_back(rowTop - step + kTextFontReach.below * scale * 1.1f);
    }
    // The row loop leaves top at the first row's upper edge, so the full height of the rows is
    // subtracted here.
    const float panelBottom = top - static_cast<float>(m.rows) * step - kMargin * 0.5f;
    layout.panel = {std::max(centre - boxHalf - kMargin, 0.0f), std::max(panelBottom, 0.0f),
                    std::min(centre + boxHalf + kMargin, width), std::min(below + kMargin * 0.5f, height)};
    return layout;
}

std::optional<std::size_t> rowAt(const MenuLayout& layout, glm::vec2 pixel)
{
    for (std::size_t i = 0; i < layout.rowBoxes.size(); ++i) {
        const glm::vec4& box = layout.rowBoxes[i];
        // Left and bottom edges are inside, right and top are not, so an edge shared by two rows
        // selects only the upper one.
        if (pixel.x >= box.x && pixel.x < box.z && pixel.y >= box.y && pixel.y < box.w) {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<float> tableColumns(const std::vector<float>& widths, float scale, float width)
{
    const float gap = kColumnGap * scale;
    // The empty check matters because size() - 1 is unsigned and would wrap. Widths 100 and 200 at
    // scale 0.5 in a window of 800 total 170, giving left edges 315 and 385.
    const float total = std::accumulate(widths.begin(), widths.end(), 0.0f) * scale +
                        gap * static_cast<float>(widths.empty() ? 0 : widths.size() - 1);
    std::vector<float> lefts;
    float x = (width - total) * 0.5f;
    for (const float w : widths) {
        lefts.push_back(x);
        x += w * scale + gap;
    }
    return lefts;
}

}  // namespace qel
