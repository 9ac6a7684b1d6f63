#include "effects/Hud.h"


#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace qel {

namespace {

// The HUD at scale 1, as an 800 x 800 window shows it (pixels): the margin it keeps from the
// window's edges, the top row's baselines below the top edge, the task line's above the bottom.
constexpr float kMargin = 25.0f;
constexpr float kLivesBelowTop = 60.0f;
constexpr float kLivesScale = 1.5f;
constexpr float kRunClockBelowTop = 55.0f;
constexpr float kRunClockScale = 0.9f;
constexpr float kTaskBaseline = 25.0f;
constexpr float kTaskScale = 1.0f;
constexpr float kStatisticsScale = 0.4f;
constexpr float kPausedScale = 2.0f;
// The room kept between the life row and the clock, and between the statistics and the task line.
constexpr float kGap = 20.0f;
constexpr float kLineGap = 10.0f;
// The text font's capitals stand about this share of the 48-pixel glyph height above the
// baseline: half of it below the middle puts the line's middle there.
constexpr float kCapitalHeight = 0.7f * 48.0f;

const glm::vec3 kHeartColour(0.913f, 0.364f, 0.458f);

// The end screens' lines: their size in a window whose shorter side is kEndScreenReference
// pixels (the picture fills that side), the step from line to line and the band's margin
// above and below them, at that size.
constexpr float kEndScreenReference = 800.0f;
constexpr float kEndScreenScale = 0.75f;
constexpr float kEndScreenLineStep = 46.0f;
constexpr float kEndScreenPadding = 20.0f;
// Black, with the picture showing through at 30 %.
const glm::vec4 kBandColour(0.0f, 0.0f, 0.0f, 0.7f);

// One statistics line: the words around its number and its baseline below the top edge.
struct StatisticsLine {
    const char* prefix;
    const char* suffix;
    float belowTop;
};

constexpr std::array<StatisticsLine, kStatisticsLines> kStatistics = {{
    {"FPS: ", "", 150},
    {"Frametime: ", " ms", 170},
    {"Objects drawn: ", "", 190},
}};

// The largest scale, up to `maxScale`, at which `needed` pixels (at scale 1) fit into `room`.
float fitted(float room, float needed, float maxScale)
{
    return needed > 0.0f ? std::clamp(room / needed, 0.0f, maxScale) : maxScale;
}

}  // namespace

HudLayout hudLayout(glm::ivec2 framebufferSize, const HudWidths& widths, float maxScale)
{
    const float width = static_cast<float>(framebufferSize.x);
    const float height = static_cast<float>(framebufferSize.y);
    // Down the left edge at scale 1 lie the life row, the statistics below it (their last line
    // reaching lowest) and the task line along the bottom: the column fits the height at a
    // scale this large, which every group keeps to, so none reaches another.
    const float lastStatisticsBelowTop = kStatistics.back().belowTop + kTextFontReach.below * kStatisticsScale;
    const float taskAboveBottom = kTaskBaseline + kTextFontReach.above * kTaskScale;
    const float column = fitted(height - kLineGap, lastStatisticsBelowTop + taskAboveBottom, maxScale);

    HudLayout layout;
    // The life row and the clock share the top edge, and a scale.
    const float clockWidth = std::max(widths.runClock, widths.runClockRoom) * kRunClockScale;
    const float top = std::min(
        column, fitted(width, 2.0f * kMargin + widths.lives * kLivesScale + kGap + clockWidth, maxScale));
    layout.lives = {{kMargin * top, height - kLivesBelowTop * top}, kLivesScale * top, kHeartColour};
    layout.runClock = {{width - (kMargin + widths.runClock * kRunClockScale) * top, height - kRunClockBelowTop * top},
                       kRunClockScale * top,
                       kTextLineColour};

    const float task = std::min(column, fitted(width, 2.0f * kMargin + widths.task * kTaskScale, maxScale));
    layout.task = {{kMargin * task, kTaskBaseline * task}, kTaskScale * task, kTextLineColour};

    // Narrower than the top row, the statistics never shrink more than it does: they stay below it.
    const float statistics =
        std::min(column, fitted(width, 2.0f * kMargin + widths.statistics * kStatisticsScale, maxScale));
    for (int line = 0; line < kStatisticsLines; ++line) {
        layout.statistics[line] = {{kMargin * statistics, height - kStatistics[line].belowTop * statistics},
                                   kStatisticsScale * statistics,
                                   kTextLineColour};
    }

    const float paused = std::min(fitted(width, 2.0f * kMargin + widths.paused * kPausedScale, maxScale),
                                  fitted(height, kCapitalHeight * kPausedScale, maxScale));
    layout.paused = {{0.5f * (width - widths.paused * kPausedScale * paused),
                      0.5f * (height - kCapitalHeight * kPausedScale * paused)},
                     kPausedScale * paused,
                     kTextLineColour};
    return layout;
}

glm::vec2 endPictureRows(glm::ivec2 size, float top, float bottom)
{
    const float side = static_cast<float>(std::min(size.x, size.y));
    const float middle = 0.5f * static_cast<float>(size.y);
    const float pixelsPerShare = side / kEndPictureShown;
    return {middle - (bottom - 0.5f) * pixelsPerShare, middle - (top - 0.5f) * pixelsPerShare};
}

EndScreenLayout endScreenLayout(glm::ivec2 size, std::size_t lineCount, const EndPictureRoom& room)
{
    const float side = static_cast<float>(std::min(size.x, size.y));
    // Everything is sized to the picture (`unit` pixels for each of the reference window's),
    // then the band goes below the picture when the window leaves it room there, else into the
    // picture's own room, smaller if it must be.
    const float bandHeight = 2.0f * kEndScreenPadding + kEndScreenLineStep * static_cast<float>(lineCount);
    float unit = side / kEndScreenReference;
    float bottom = 0.0f;
    const float belowThePicture = 0.5f * static_cast<float>(size.y) - 0.5f * side;
    if (belowThePicture < bandHeight * unit) {
        const glm::vec2 rows = endPictureRows(size, room.top, room.bottom);
        unit = std::min(unit, (rows.y - rows.x) / bandHeight);
        bottom = rows.x;
    }

    EndScreenLayout layout;
    layout.scale = kEndScreenScale * unit;
    const float step = kEndScreenLineStep * unit;
    const float padding = kEndScreenPadding * unit;
    const float top = bottom + bandHeight * unit;
    layout.band = {0.0f, bottom, static_cast<float>(size.x), top};
    layout.bandColour = kBandColour;
    // Each line's capitals centred in its step.
    const float capitals = kCapitalHeight * layout.scale;
    for (std::size_t line = 0; line < lineCount; ++line) {
        const float lineTop = top - padding - step * static_cast<float>(line);
        layout.baselines.push_back(lineTop - 0.5f * (step + capitals));
    }
    return layout;
}

std::string livesText(int lives)
{
    std::string text;
    for (int life = 0; life < lives; ++life) {
        text += "T ";
    }
    return text;
}

std::array<std::string, kStatisticsLines> statisticsTexts(int fps, int frameTimeMs, int objectsDrawn)
{
    const std::array<int, kStatisticsLines> values = {fps, frameTimeMs, objectsDrawn};
    std::array<std::string, kStatisticsLines> texts;
    for (int line = 0; line < kStatisticsLines; ++line) {
        texts[line] = kStatistics[line].prefix + std::to_string(values[line]) + kStatistics[line].suffix;
    }
    return texts;
}

glm::mat4 textProjection(int width, int height)
{
    return glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
}

}  // namespace qel
