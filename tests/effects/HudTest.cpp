// The HUD's texts, its layout for a window height and the text projection, without GL.
#include "effects/Hud.h"

#include <gtest/gtest.h>

#include <string>

namespace qel {
namespace {

const glm::vec3 kHeartColour(0.913f, 0.364f, 0.458f);
const glm::vec3 kTextColour(0.3f, 0.7f, 0.9f);

TEST(HudTexts, OneSymbolAndOneSpacePerLife)
{
    const struct {
        int lives;
        const char* text;
    } cases[] = {{5, "T T T T T "}, {1, "T "}, {0, ""}, {-2, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(livesText(c.lives), c.text) << "lives " << c.lives;
    }
}

TEST(HudTexts, StatisticsLinesInPlainDecimal)
{
    const struct {
        int fps, frameTimeMs, objects;
        std::array<const char*, kStatisticsLines> lines;
    } cases[] = {
        {60, 16, 23, {"FPS: 60", "Frametime: 16 ms", "Objects drawn: 23"}},
        {0, 0, 0, {"FPS: 0", "Frametime: 0 ms", "Objects drawn: 0"}},
        {-1, -1500, 1007, {"FPS: -1", "Frametime: -1500 ms", "Objects drawn: 1007"}},
    };
    for (const auto& c : cases) {
        const auto texts = statisticsTexts(c.fps, c.frameTimeMs, c.objects);
        for (int line = 0; line < kStatisticsLines; ++line) {
            EXPECT_EQ(texts[line], c.lines[line]);
        }
    }
}

void expectPlacement(const TextPlacement& place, glm::vec2 pen, float scale, glm::vec3 colour, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(place.pen, pen);
    EXPECT_EQ(place.scale, scale);
    EXPECT_EQ(place.colour, colour);
}

TEST(HudLayout, TopLinesHangFromTheTopEdgeTaskLineSitsAtTheBottom)
{
    const HudLayout tall = hudLayout(800);
    expectPlacement(tall.lives, {25, 740}, 1.5f, kHeartColour, "lives");
    expectPlacement(tall.statistics[0], {25, 650}, 0.4f, kTextColour, "FPS");
    expectPlacement(tall.statistics[1], {25, 630}, 0.4f, kTextColour, "frame time");
    expectPlacement(tall.statistics[2], {25, 610}, 0.4f, kTextColour, "objects drawn");
    expectPlacement(tall.task, {25, 25}, 1.0f, kTextColour, "task");

    const HudLayout small = hudLayout(301);
    EXPECT_EQ(small.lives.pen, glm::vec2(25, 241));
    EXPECT_EQ(small.statistics[2].pen, glm::vec2(25, 111));
    EXPECT_EQ(small.task.pen, glm::vec2(25, 25));
}

TEST(HudLayout, TextProjectionMapsWindowPixelsOntoClipSpace)
{
    const glm::mat4 projection = textProjection(800, 600);
    const glm::mat4 expected(2.0f / 800, 0, 0, 0,  // columns
                             0, 2.0f / 600, 0, 0,
                             0, 0, -1, 0,
                             -1, -1, 0, 1);
    EXPECT_EQ(projection, expected);
    EXPECT_EQ(projection * glm::vec4(0, 0, 0, 1), glm::vec4(-1, -1, 0, 1));
    EXPECT_EQ(projection * glm::vec4(800, 600, 0, 1), glm::vec4(1, 1, 0, 1));
}

}  // namespace
}  // namespace qel
