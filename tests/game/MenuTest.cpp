// The menu's rules: where the focus goes, what choosing and stepping a row do, and the value
// lists the options step through.
#include "game/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel {
namespace {

// Rows named by letter; `off` rows are disabled, `text` rows are lines that never take focus.
std::vector<MenuRow> rowsOf(const std::string& kinds, std::vector<std::string>* chosen = nullptr)
{
    std::vector<MenuRow> rows;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        MenuRow row;
        row.label = std::string(1, static_cast<char>('a' + i));
        row.focusable = kinds[i] != 't';
        if (kinds[i] == 'd') {
            row.enabled = [] { return false; };
        }
        if (chosen != nullptr) {
            row.choose = [chosen, label = row.label] { chosen->push_back(label); };
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Menu, FocusMovesWrapsAndPassesOverDisabledRowsAndText)
{
    // Kinds: r a row, d a disabled row, t a line of text. Moves, and the focus after each.
    struct Case {
        const char* kinds;
        std::vector<int> moves;
        std::vector<int> focus;  // -1: none
        int first;
    };
    const Case cases[] = {
        {"rrr", {+1, +1, +1, -1, -1}, {1, 2, 0, 2, 1}, 0},
        {"trdr", {+1, +1, -1}, {3, 1, 3}, 1},  // the first row taking focus starts it
        {"r", {+1, -1}, {0, 0}, 0},            // alone, it keeps the focus
        {"tdt", {+1, -1}, {-1, -1}, -1},       // nothing takes the focus
        {"rddr", {-1, -1, +1}, {3, 0, 3}, 0},
    };
    for (const Case& c : cases) {
        Menu menu("test", rowsOf(c.kinds));
        EXPECT_EQ(menu.focus() ? static_cast<int>(*menu.focus()) : -1, c.first) << c.kinds;
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            menu.moveFocus(c.moves[i]);
            EXPECT_EQ(menu.focus() ? static_cast<int>(*menu.focus()) : -1, c.focus[i]) << c.kinds << " move " << i;
        }
    }
}

TEST(Menu, ChoosingActsOnTheFocusedRowAndThePointerFocusesOnlyRowsThatTakeIt)
{
    std::vector<std::string> chosen;
    bool enabled = true;
    std::vector<MenuRow> rows = rowsOf("rrt", &chosen);
    rows[1].enabled = [&enabled] { return enabled; };
    Menu menu("test", std::move(rows));
    menu.choose();
    EXPECT_TRUE(menu.focusRow(1));
    menu.choose();
    EXPECT_FALSE(menu.focusRow(2)) << "a line of text";
    EXPECT_FALSE(menu.focusRow(7)) << "past the rows";
    // A row that became disabled while in focus does nothing when chosen, and Down leaves it.
    enabled = false;
    menu.choose();
    menu.moveFocus(+1);
    menu.choose();
    EXPECT_EQ(chosen, (std::vector<std::string>{"a", "b", "a"}));
}

TEST(Menu, ValueRowsStepWithinTheirRangeAndEnterStepsOn)
{
    int value = 0;
    MenuRow row;
    row.label = "value";
    row.value = [&value] { return std::to_string(value); };
    row.step = [&value](int direction) { value = static_cast<int>(stepIndex(static_cast<std::size_t>(value), direction, 4)); };
    Menu menu("test", {row});
    // Right past the end holds at the last; Enter on a row without a choice steps it forward.
    const std::vector<std::pair<int, int>> steps{{-1, 0}, {+1, 1}, {+1, 2}, {+1, 3}, {+1, 3}, {-1, 2}, {+5, 3}};
    for (const auto& [direction, expected] : steps) {
        menu.step(direction);
        EXPECT_EQ(value, expected) << direction;
    }
    value = 1;
    menu.choose();
    EXPECT_EQ(value, 2);
}

TEST(Menu, ValueListsStartFromTheStepNearestTheFilesValue)
{
    const std::vector<float> steps{75.0f, 100.0f, 125.0f, 150.0f};
    const std::pair<float, std::size_t> cases[] = {{0.0f, 0}, {90.0f, 1}, {100.0f, 1}, {137.0f, 2}, {140.0f, 3}, {900.0f, 3}};
    for (const auto& [value, index] : cases) {
        EXPECT_EQ(nearestStep(steps, value), index) << value;
    }
    EXPECT_EQ(stepIndex(9, -1, 4), 3u) << "an index past the end steps down from the end";
    EXPECT_EQ(stepIndex(0, +1, 0), 0u);
}

}  // namespace
}  // namespace qel
