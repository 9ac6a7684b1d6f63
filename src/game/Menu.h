// Menu: one screen of a menu as rules without a window: its rows, the row in focus, and what
// choosing or stepping a row does. The screens (MenuScreens.h) build the rows; the window's
// keys, the mouse and the pad move the focus and choose through here, and the drawing reads the
// rows back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qel {

struct MenuRow {
    std::string label;
    // The row's current value, shown beside its label ("On", "80 %"); null for a row that
    // only does something when chosen.
    std::function<std::string()> value;
    // Enter, the pad's A, a click. Null: choosing does nothing (a row of values steps instead,
    // see step).
    std::function<void()> choose;
    // Left and Right (-1, +1): the row's value one step down or up, kept within its range. Null
    // for a row without a value to step.
    std::function<void(int direction)> step;
    // False: the row is shown dimmed and the focus passes over it.
    std::function<bool()> enabled;
    // False: a line of text between the rows (a heading, the fixed keys); never in focus.
    bool focusable = true;

    bool isEnabled() const { return !enabled || enabled(); }
    bool takesFocus() const { return focusable && isEnabled(); }
};

class Menu {
public:
    // The rows, with the focus on the first that takes it (none when no row does).
    Menu(std::string title, std::vector<MenuRow> rows);

    const std::string& title() const { return title_; }
    const std::vector<MenuRow>& rows() const { return rows_; }
    // The row in focus; none when no row takes the focus.
    std::optional<std::size_t> focus() const { return focus_; }

    // Up (-1) and Down (+1): the next row that takes the focus that way, wrapping round past
    // the ends; a row that has become disabled meanwhile is passed over too.
    void moveFocus(int direction);
    // The pointer rests on row `index`: it takes the focus when it can. True when it did.
    bool focusRow(std::size_t index);
    // Chooses the row in focus, or steps it forward when choosing it does nothing.
    void choose();
    // Left and Right on the row in focus.
    void step(int direction);

private:
    const MenuRow* focusedRow() const;

    std::string title_;
    std::vector<MenuRow> rows_;
    std::optional<std::size_t> focus_;
};

// A value chosen from a list of `count` steps: the index `direction` steps on from `index`,
// held at the ends (a value list does not wrap: Right at 100 % stays at 100 %).
std::size_t stepIndex(std::size_t index, int direction, std::size_t count);

// The index of the step in `steps` (ascending) nearest to `value`: where a value read from the
// settings file lies between steps, the list starts from the nearest.
std::size_t nearestStep(const std::vector<float>& steps, float value);

}  // namespace qel
