// The HUD's texts, its layout for any window, the end screens' band and the text projection,
// without GL.
#include "effects/Hud.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// The widths the game's fonts give the HUD's texts at scale 1.
HudWidths gameWidths()
{
    HudWidths widths;
    widths.lives = 285.0f;       // five hearts
    widths.runClock = 110.0f;    // "21.31"
    widths.runClockRoom = 110.0f;
    widths.task = 735.0f;
    widths.statistics = 390.0f;  // "Objects drawn: 9999"
    widths.paused = 142.0f;
    return widths;
}

// What a placed text covers (window pixels, y up): its pen's advance across, the font's reach
// above and below its baseline.
struct Box {
    glm::vec2 low;
    glm::vec2 high;
};

Box boxOf(const TextPlacement& place, float width, FontReach reach)
{
    return {{place.pen.x, place.pen.y - reach.below * place.scale},
            {place.pen.x + width * place.scale, place.pen.y + reach.above * place.scale}};
}

bool overlap(const Box& a, const Box& b)
{
    return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

bool inside(const Box& box, glm::ivec2 size)
{
    return box.low.x >= 0.0f && box.low.y >= 0.0f && box.high.x <= static_cast<float>(size.x) &&
           box.high.y <= static_cast<float>(size.y);
}

TEST(HudLayout, EveryPartLiesInsideTheWindowApartFromTheOthersAndShrinksOnlyWhereItMust)
{
    const HudWidths game = gameWidths();
    HudWidths translated = game;  // a task line half as long again
    translated.task = 1100.0f;
    HudWidths longRun = game;     // the clock past a hundred seconds
    longRun.runClock = 134.0f;
    const struct {
        glm::ivec2 size;
        HudWidths widths;
        float maxScale;
        bool asDesigned;  // every part at scale maxScale
    } cases[] = {
        {{320, 240}, game, 1.0f, false},   {{640, 480}, game, 1.0f, false},   {{800, 600}, game, 1.0f, true},
        {{800, 800}, game, 1.0f, true},    {{1280, 720}, game, 1.0f, true},   {{1920, 1080}, game, 1.0f, true},
        {{4000, 240}, game, 1.0f, false},  {{320, 2000}, game, 1.0f, false},  {{800, 800}, translated, 1.0f, false},
        {{1920, 1080}, translated, 1.0f, true}, {{320, 240}, longRun, 1.0f, false}, {{1920, 1080}, game, 1.5f, true},
        {{320, 240}, game, 1.5f, false},   {{800, 600}, game, 0.75f, true},
        // Every HUD size the options offer, in the smallest window and the square one.
        {{320, 240}, game, 0.75f, false},  {{320, 240}, game, 1.25f, false},  {{800, 800}, game, 1.25f, false},
        {{800, 800}, game, 1.5f, false},   {{640, 480}, game, 1.25f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << ", task " << c.widths.task << ", clock "
                                        << c.widths.runClock << ", up to " << c.maxScale);
        const HudLayout layout = hudLayout(c.size, c.widths, c.maxScale);
        std::vector<std::pair<const char*, Box>> parts = {
            {"hearts", boxOf(layout.lives, c.widths.lives, kSymbolFontReach)},
            {"clock", boxOf(layout.runClock, c.widths.runClock, kTextFontReach)},
            {"task", boxOf(layout.task, c.widths.task, kTextFontReach)},
        };
        // The statistics as one block, from the first line's top to the last line's bottom.
        const Box first = boxOf(layout.statistics.front(), c.widths.statistics, kTextFontReach);
        const Box last = boxOf(layout.statistics.back(), c.widths.statistics, kTextFontReach);
        parts.push_back({"statistics", {last.low, first.high}});
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(inside(parts[i].second, c.size)) << parts[i].first << " leaves the window";
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(overlap(parts[i].second, parts[j].second)) << parts[i].first << " on " << parts[j].first;
            }
        }
        EXPECT_TRUE(inside(boxOf(layout.paused, c.widths.paused, kTextFontReach), c.size)) << "paused";
        // The clock's right end stays at the margin whatever its text.
        EXPECT_NEAR(parts[1].second.high.x, static_cast<float>(c.size.x) - 25.0f * layout.runClock.scale / 0.9f, 0.01f);

        const std::pair<const char*, float> scales[] = {{"hearts", layout.lives.scale / 1.5f},
                                                         {"clock", layout.runClock.scale / 0.9f},
                                                         {"task", layout.task.scale},
                                                         {"statistics", layout.statistics[0].scale / 0.4f},
                                                         {"paused", layout.paused.scale / 2.0f}};
        for (const auto& [part, scale] : scales) {
            EXPECT_LE(scale, c.maxScale + 1e-6f) << part;
            if (c.asDesigned) {
                EXPECT_FLOAT_EQ(scale, c.maxScale) << part;
            }
        }
        EXPECT_FLOAT_EQ(layout.lives.scale / 1.5f, layout.runClock.scale / 0.9f) << "the top row shares one scale";
    }
}

TEST(HudLayout, AtScaleOneTheHudStandsAsTheSquareWindowShowsIt)
{
    const HudLayout layout = hudLayout({800, 800}, gameWidths());
    EXPECT_EQ(layout.lives.pen, glm::vec2(25, 740));
    EXPECT_EQ(layout.lives.colour, kHeartColour);
    EXPECT_EQ(layout.runClock.pen, glm::vec2(800 - 25 - 110 * 0.9f, 745));
    EXPECT_EQ(layout.statistics[0].pen, glm::vec2(25, 650));
    EXPECT_EQ(layout.statistics[1].pen, glm::vec2(25, 630));
    EXPECT_EQ(layout.statistics[2].pen, glm::vec2(25, 610));
    EXPECT_EQ(layout.task.pen, glm::vec2(25, 25));
    EXPECT_EQ(layout.task.colour, kTextColour);
    EXPECT_EQ(layout.paused.pen, glm::vec2(400 - 142, 400 - 0.7f * 48));

    // The top row and the task line hang from their own edges in a taller window.
    const HudLayout tall = hudLayout({800, 1000}, gameWidths());
    EXPECT_EQ(tall.lives.pen, glm::vec2(25, 940));
    EXPECT_EQ(tall.task.pen, glm::vec2(25, 25));
}

// The rows of the end pictures' words, as shares of the picture's height from its top (as
// tools/src/EndScreens.cpp paints them, outlines included).
struct PictureWords {
    const char* name;
    EndPictureRoom room;
    std::size_t mostLines;  // a win: new best, time and place, best time, hint; a loss: best time, hint
    std::vector<glm::vec2> rows;  // (top, bottom) of each line of words
};

const PictureWords kEndPictures[] = {
    {"win", kWinPictureRoom, 4, {{60.0f / 512, 120.0f / 512}, {423.0f / 512, 456.0f / 512}}},
    {"game over", kGameOverPictureRoom, 2,
     {{92.0f / 512, 144.0f / 512}, {390.0f / 512, 417.0f / 512}, {429.0f / 512, 452.0f / 512}}},
};

TEST(EndScreenLayout, TheBandCoversNoWordOfThePictureInAnyWindowShape)
{
    const glm::ivec2 sizes[] = {{800, 800}, {320, 240}, {640, 480}, {1280, 720}, {1920, 1080},
                                {4000, 240}, {320, 2000}, {600, 800}, {1000, 1100}};
    for (const PictureWords& picture : kEndPictures) {
        for (std::size_t lines = 1; lines <= picture.mostLines; ++lines) {
            for (const glm::ivec2 size : sizes) {
                SCOPED_TRACE(testing::Message() << picture.name << ", " << lines << " lines, " << size.x << " x " << size.y);
                const EndScreenLayout layout = endScreenLayout(size, lines, picture.room);
                const glm::vec4& band = layout.band;
                EXPECT_EQ(band.x, 0.0f);
                EXPECT_EQ(band.z, static_cast<float>(size.x));
                EXPECT_GE(band.y, 0.0f);
                EXPECT_LE(band.w, static_cast<float>(size.y));
                for (const glm::vec2 words : picture.rows) {
                    const glm::vec2 rows = endPictureRows(size, words.x, words.y);  // (bottom, top)
                    EXPECT_TRUE(band.w <= rows.x || band.y >= rows.y)
                        << "band " << band.y << "-" << band.w << " over words at " << rows.x << "-" << rows.y;
                }
                // The lines inside the band, top to bottom, and as large as the picture wants them.
                ASSERT_EQ(layout.baselines.size(), lines);
                for (const float baseline : layout.baselines) {
                    EXPECT_GE(baseline - kTextFontReach.below * layout.scale, band.y);
                    EXPECT_LE(baseline + kTextFontReach.above * layout.scale, band.w);
                }
                EXPECT_FLOAT_EQ(layout.scale, 0.75f * static_cast<float>(std::min(size.x, size.y)) / 800.0f);
            }
        }
    }
}

TEST(EndScreenLayout, ATallWindowHasTheBandBelowThePictureAndARoomTooSmallShrinksIt)
{
    // 400 wide: the picture is 400 pixels high in the middle of 800, 200 free below it.
    const EndScreenLayout tall = endScreenLayout({400, 800}, 2, kGameOverPictureRoom);
    EXPECT_EQ(tall.band.y, 0.0f);
    EXPECT_LE(tall.band.w, 200.0f);

    // A room a tenth of the picture high holds a band of four lines only if it shrinks.
    const EndPictureRoom narrow{0.5f, 0.6f};
    const EndScreenLayout squeezed = endScreenLayout({800, 800}, 4, narrow);
    const glm::vec2 room = endPictureRows({800, 800}, narrow.top, narrow.bottom);
    EXPECT_FLOAT_EQ(squeezed.band.y, room.x);
    EXPECT_NEAR(squeezed.band.w, room.y, 0.01f);
    EXPECT_LT(squeezed.scale, 0.75f);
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
