// Where a menu screen stands in windows of every size the game allows: inside, its rows apart
// and under its title, and the row under the pointer found from the same boxes.
#include "effects/MenuLayout.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(MenuLayout, EveryScreenFitsEveryWindowWithItsRowsApartAndUnderTheTitle)
{
    const glm::ivec2 windows[] = {{320, 240}, {640, 480}, {800, 800}, {800, 600}, {1920, 1080}, {3840, 2160}, {2000, 320}};
    // The pause menu under the middle title; options with values; a table of lines over a row.
    const MenuMeasures screens[] = {
        {5, 260.0f, 0.0f, 1, 400.0f, true, 280.0f},
        {14, 420.0f, 560.0f, 1, 700.0f, false, 200.0f},
        {1, 120.0f, 0.0f, 11, 1100.0f, false, 280.0f},
    };
    for (const glm::ivec2 size : windows) {
        for (const MenuMeasures& m : screens) {
            const MenuLayout layout = menuLayout(size, m);
            const std::string where = std::to_string(size.x) + "x" + std::to_string(size.y) + " rows " + std::to_string(m.rows);
            ASSERT_EQ(layout.rowBoxes.size(), m.rows) << where;
            ASSERT_EQ(layout.lineBaselines.size(), m.linesAbove) << where;
            const float titleBottom = layout.title.pen.y - kTextFontReach.below * layout.title.scale;
            float above = titleBottom;
            for (const float baseline : layout.lineBaselines) {
                EXPECT_LE(baseline + kTextFontReach.above * layout.scale, above + 0.5f) << where;
                above = baseline - kTextFontReach.below * layout.scale;
            }
            for (std::size_t i = 0; i < layout.rowBoxes.size(); ++i) {
                const glm::vec4& box = layout.rowBoxes[i];
                EXPECT_GE(box.x, 0.0f) << where;
                EXPECT_LE(box.z, static_cast<float>(size.x)) << where;
                EXPECT_GE(box.y, 0.0f) << where << " row " << i;
                EXPECT_LE(box.w, above + 0.5f) << where << " row " << i;
                // The text inside its box.
                EXPECT_GE(layout.rowBaselines[i] - kTextFontReach.below * layout.scale, box.y - 0.5f) << where;
                EXPECT_LE(layout.rowBaselines[i] + kTextFontReach.above * layout.scale, box.w + 0.5f) << where;
                above = box.y;
            }
            // Label and value side by side within the window.
            if (!layout.centred) {
                EXPECT_GE(layout.labelEnd - m.widestLabel * layout.scale, 0.0f) << where;
                EXPECT_LE(layout.valueStart + m.widestValue * layout.scale, static_cast<float>(size.x)) << where;
            }
        }
    }
}

TEST(MenuLayout, ThePointerFindsTheRowItRestsOnAndNothingBesideTheRows)
{
    const MenuLayout layout = menuLayout({800, 800}, {5, 260.0f, 0.0f, 0, 0.0f, true, 280.0f});
    for (std::size_t i = 0; i < layout.rowBoxes.size(); ++i) {
        const glm::vec4& box = layout.rowBoxes[i];
        EXPECT_EQ(rowAt(layout, {(box.x + box.z) * 0.5f, (box.y + box.w) * 0.5f}), i);
    }
    const glm::vec4& first = layout.rowBoxes.front();
    EXPECT_EQ(rowAt(layout, {first.x - 1.0f, first.w - 1.0f}), std::nullopt);
    EXPECT_EQ(rowAt(layout, {400.0f, first.w + 1.0f}), std::nullopt) << "above the first row";
    EXPECT_EQ(rowAt(layout, {400.0f, layout.rowBoxes.back().y - 1.0f}), std::nullopt) << "below the last";
}

TEST(MenuLayout, TableColumnsAreCentredWithTheirGaps)
{
    const std::vector<float> lefts = tableColumns({100.0f, 200.0f, 50.0f}, 0.5f, 800.0f);
    ASSERT_EQ(lefts.size(), 3u);
    EXPECT_FLOAT_EQ(lefts[1] - lefts[0], 100.0f * 0.5f + 20.0f);
    EXPECT_FLOAT_EQ(lefts[2] - lefts[1], 200.0f * 0.5f + 20.0f);
    // Equal room on both sides.
    EXPECT_FLOAT_EQ(lefts[0], 800.0f - (lefts[2] + 50.0f * 0.5f));
}

}  // namespace
}  // namespace qel
