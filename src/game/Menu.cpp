/*
 * Moves the focus over a screen's rows and runs the functions the row in focus carries. The
 * enabled state is asked afresh at each move and choice, because it can change while the menu is
 * open.
 */
#include "game/Menu.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qel {

Menu::Menu(std::string title, std::vector<MenuRow> rows) : title_(std::move(title)), rows_(std::move(rows))
{
    const auto first = std::find_if(rows_.begin(), rows_.end(), [](const MenuRow& r) { return r.takesFocus(); });
    if (first != rows_.end()) {
        focus_ = static_cast<std::size_t>(first - rows_.begin());
    }
}

void Menu::moveFocus(int direction)
{
    if (rows_.empty() || direction == 0) {
        return;
    }
    const std::size_t count = rows_.size();
    // With no focus yet, Down starts from the last row so that its first step lands on row 0, and
    // Up the other way round.
    const std::size_t start = focus_.value_or(direction > 0 ? count - 1 : 0);
    std::size_t index = start;
    // Once round the list at most: when no other row takes the focus it stays where it was.
    for (std::size_t tried = 0; tried < count; ++tried) {
        // Adding count before taking one off keeps the unsigned index from going below zero.
        index = direction > 0 ? (index + 1) % count : (index + count - 1) % count;
        if (rows_[index].takesFocus()) {
            focus_ = index;
            return;
        }
    }
}

bool Menu::focusRow(std::size_t index)
{
    if (index >= rows_.size() || !rows_[index].takesFocus()) {
        return false;
    }
    focus_ = index;
    return true;
}

const MenuRow* Menu::focusedRow() const
{
    // The row may have become disabled since it got the focus.
    if (!focus_ || !rows_[*focus_].takesFocus()) {
        return nullptr;
    }
    return &rows_[*focus_];
}

void Menu::choose()
{
    const MenuRow* row = focusedRow();
    if (row == nullptr) {
        return;
    }
    if (row->choose) {
        row->choose();
    } else if (row->step) {
        row->step(+1);
    }
}

void Menu::step(int direction)
{
    const MenuRow* row = focusedRow();
    if (row != nullptr && row->step && direction != 0) {
        row->step(direction > 0 ? +1 : -1);
    }
}

std::size_t stepIndex(std::size_t index, int direction, std::size_t count)
{
    if (count == 0) {
        return 0;
    }
    if (direction < 0) {
        // An index past the end is pulled in first: 9 of 5 steps down to 4.
        return index == 0 ? 0 : std::min(index, count) - 1;
    }
    if (direction > 0) {
        return std::min(index + 1, count - 1);
    }
    return std::min(index, count - 1);
}

std::size_t nearestStep(const std::vector<float>& steps, float value)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        // On a tie the earlier step stays.
        if (std::fabs(steps[i] - value) < std::fabs(steps[best] - value)) {
            best = i;
        }
    }
    return best;
}

}  // namespace qel
