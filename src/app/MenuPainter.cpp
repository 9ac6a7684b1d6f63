/*
 * Paints one menu screen in two passes: it measures the texts at scale 1, has menuLayout fit them
 * to the framebuffer, then draws with the scale and positions that come back. linesOf gathers the
 * notes and column widths that both passes use, so what is measured and what is drawn stay in
 * step. Drawing goes from back to front: dimming, panel, title, notes, table, then the rows with
 * the focus band under its text. The result stays in layout_, where rowAt looks up the pointer, so
 * its answer depends on an earlier draw.
 */
#include "app/MenuPainter.h"

#include "effects/BandRenderer.h"
#include "effects/TextRenderer.h"
#include "records/TimesListing.h"
#include "util/Translation.h"

#include <algorithm>

namespace qel {

namespace {

constexpr glm::vec4 kPanelColour{0.0f, 0.0f, 0.05f, 0.7f};
constexpr glm::vec4 kScreenDimming{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kFocusColour{0.3f, 0.7f, 0.9f, 0.25f};
constexpr glm::vec3 kRowColour = kHintLineColour;
constexpr glm::vec3 kFocusedRowColour = kNewBestLineColour;
constexpr glm::vec3 kDisabledRowColour{0.45f, 0.45f, 0.45f};
constexpr glm::vec3 kValueColour = kTextLineColour;
constexpr glm::vec3 kOwnTimeColour = kNewBestLineColour;
const char* const kNoTimes = trMark("No times yet.");

// The lines above the rows: the note, or the best times' table (its headings first).
struct Lines {
    std::vector<std::string> notes;
    std::vector<float> columnWidths;  // the table's, at scale 1
    float widest = 0.0f;
};

// Collects the lines above the rows and their greatest width at scale 1; columnWidths stays empty
// unless the table has a row below its headings.
Lines linesOf(const MenuView& view, const TextRenderer& text)
{
    Lines lines;
    if (!view.note.empty()) {
        lines.notes.push_back(view.note);
    }
    if (view.screen == MenuScreen::NameEntry) {
        lines.notes.push_back(view.typedText + "_");
    }
    if (view.screen == MenuScreen::BestTimes && view.table.size() <= 1) {
        lines.notes.push_back(tr(kNoTimes));
    }
    for (const std::string& note : lines.notes) {
        lines.widest = std::max(lines.widest, text.textWidth(note, 1.0f));
    }
    if (view.table.size() > 1) {
        // The headings fix the number of columns: further cells in a longer row are not measured,
        // and a shorter row is allowed.
        lines.columnWidths.assign(view.table.front().size(), 0.0f);
        for (const std::vector<std::string>& row : view.table) {
            for (std::size_t c = 0; c < row.size() && c < lines.columnWidths.size(); ++c) {
                lines.columnWidths[c] = std::max(lines.columnWidths[c], text.textWidth(row[c], 1.0f));
            }
        }
        // The table's width at scale 1, its gaps included.
        const std::vector<float> lefts = tableColumns(lines.columnWidths, 1.0f, 0.0f);
        // Only the distance between the edges counts, so laying out in a width of 0 is fine: lefts
        // of -60 and 0 with a last column 60 wide give 120.
        lines.widest = std::max(lines.widest, lefts.back() + lines.columnWidths.back() - lefts.front());
    }
    return lines;
}

}  // namespace

void MenuPainter::draw(const MenuView& view, TextRenderer& text, BandRenderer& band, glm::ivec2 size, float hudScale)
{
    const Lines lines = linesOf(view, text);
    // A table with headings alone counts as no lines, the same test as in linesOf, because a note
    // stands in its place.
    const std::size_t tableLines = view.table.size() > 1 ? view.table.size() : 0;
    MenuMeasures measures;
    measures.titleInTheMiddle = view.screen == MenuScreen::Pause;
    measures.hudScale = hudScale;
    measures.title = text.textWidth(view.title, 1.0f);
    measures.linesAbove = lines.notes.size() + tableLines;
    measures.widestLine = lines.widest;
    if (view.menu != nullptr) {
        measures.rows = view.menu->rows().size();
        for (const MenuRow& row : view.menu->rows()) {
            measures.widestLabel = std::max(measures.widestLabel, text.textWidth(row.label, 1.0f));
            if (row.value) {
                measures.widestValue = std::max(measures.widestValue, text.textWidth(row.value(), 1.0f));
            }
        }
    }
    layout_ = menuLayout(size, measures);
    const float scale = layout_.scale;

    // The screens below the pause menu dim the whole picture, so that their text reads alone.
    if (!measures.titleInTheMiddle) {
        band.draw(size, {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)}, kScreenDimming);
    }
    band.draw(size, layout_.panel, kPanelColour);
    // The pause menu's title is the HUD's paused line; the others' stand at the top.
    if (measures.titleInTheMiddle) {
        text.drawPaused();
    } else {
        const TextPlacement& title = layout_.title;
        text.renderText(view.title, title.pen.x, title.pen.y, title.scale, title.colour);
    }

    const float width = static_cast<float>(size.x);
    std::size_t line = 0;
    for (const std::string& note : lines.notes) {
        text.renderText(note, 0.5f * (width - text.textWidth(note, scale)), layout_.lineBaselines[line++], scale,
                        kRowColour);
    }
    if (tableLines > 0) {
        const std::vector<float> lefts = tableColumns(lines.columnWidths, scale, width);
        for (std::size_t r = 0; r < view.table.size(); ++r) {
            // ownRows leaves out the headings, so table row 3 looks up ownRows[2]; rows past its
            // end count as not the player's own.
            const bool own = r > 0 && r - 1 < view.ownRows.size() && view.ownRows[r - 1];
            const glm::vec3 colour = r == 0 ? kValueColour : own ? kOwnTimeColour : kRowColour;
            const std::vector<std::string>& cells = view.table[r];
            for (std::size_t c = 0; c < cells.size() && c < lefts.size(); ++c) {
                const float cellWidth = text.textWidth(cells[c], scale);
                // Right-aligned cells end at the column's right edge: a left of 100, a column 50
                // wide at scale 2 and a cell of 70 pixels start the text at 130.
                const float x = timesColumnAlignsRight(c) ? lefts[c] + lines.columnWidths[c] * scale - cellWidth : lefts[c];
                text.renderText(cells[c], x, layout_.lineBaselines[line], scale, colour);
            }
            ++line;
        }
    }

    if (view.menu == nullptr) {
        return;
    }
    const std::vector<MenuRow>& rows = view.menu->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MenuRow& row = rows[i];
        const bool focused = view.menu->focus() == i;
        if (focused) {
            band.draw(size, layout_.rowBoxes[i], kFocusColour);
        }
        // Disabled outranks focused, so a disabled row keeps its grey label even on the focus
        // band.
        const glm::vec3 colour = !row.isEnabled() ? kDisabledRowColour : focused ? kFocusedRowColour : kRowColour;
        const float baseline = layout_.rowBaselines[i];
        const float labelWidth = text.textWidth(row.label, scale);
        // labelEnd is the label's middle in a centred layout and its right edge otherwise: at 400,
        // a label 100 wide starts at 350 or at 300.
        const float labelX = layout_.centred ? layout_.labelEnd - 0.5f * labelWidth : layout_.labelEnd - labelWidth;
        text.renderText(row.label, labelX, baseline, scale, colour);
        if (row.value) {
            text.renderText(row.value(), layout_.valueStart, baseline, scale, focused ? kFocusedRowColour : kValueColour);
        }
    }
}

std::optional<std::size_t> MenuPainter::rowAt(glm::vec2 pixel) const
{
    // The qualification is needed: inside the class the plain name finds this member, not the free
    // function.
    return qel::rowAt(layout_, pixel);
}

}  // namespace qel
