#include "effects/Hud.h"

#include "util/SecondsText.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace qel {

namespace {

constexpr float kLeftMargin = 25.0f;
constexpr int kLivesBelowTop = 60;
constexpr float kLivesScale = 1.5f;
constexpr float kTaskBaseline = 25.0f;
constexpr float kTaskScale = 1.0f;
constexpr float kStatisticsScale = 0.4f;
constexpr float kPausedScale = 2.0f;
constexpr int kRunClockBelowTop = 55;
constexpr float kRunClockScale = 0.9f;
// The text font's capitals stand about this share of the 48-pixel glyph height above the
// baseline: half of it below the middle puts the line's middle there.
constexpr float kCapitalHeight = 0.7f * 48.0f;

const glm::vec3 kHeartColour(0.913f, 0.364f, 0.458f);
const glm::vec3 kTextColour(0.3f, 0.7f, 0.9f);
const glm::vec3 kNewBestColour(1.0f, 0.8f, 0.25f);
const glm::vec3 kHintColour(0.85f, 0.85f, 0.85f);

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
    int belowTop;
};

constexpr std::array<StatisticsLine, kStatisticsLines> kStatistics = {{
    {"FPS: ", "", 150},
    {"Frametime: ", " ms", 170},
    {"Objects drawn: ", "", 190},
}};

}  // namespace

HudLayout hudLayout(int windowHeight)
{
    HudLayout layout;
    layout.lives = {{kLeftMargin, static_cast<float>(windowHeight - kLivesBelowTop)}, kLivesScale, kHeartColour};
    layout.task = {{kLeftMargin, kTaskBaseline}, kTaskScale, kTextColour};
    for (int line = 0; line < kStatisticsLines; ++line) {
        const float baseline = static_cast<float>(windowHeight - kStatistics[line].belowTop);
        layout.statistics[line] = {{kLeftMargin, baseline}, kStatisticsScale, kTextColour};
    }
    return layout;
}

TextPlacement pausedPlacement(int width, int height, float advance)
{
    const glm::vec2 pen(0.5f * (static_cast<float>(width) - advance * kPausedScale),
                        0.5f * (static_cast<float>(height) - kCapitalHeight * kPausedScale));
    return {pen, kPausedScale, kTextColour};
}

TextPlacement runClockPlacement(int width, int height, float advance)
{
    const glm::vec2 pen(static_cast<float>(width) - kLeftMargin - advance * kRunClockScale,
                        static_cast<float>(height - kRunClockBelowTop));
    return {pen, kRunClockScale, kTextColour};
}

std::vector<EndScreenLine> endScreenLines(const RunOutcome& outcome)
{
    std::vector<EndScreenLine> lines;
    if (outcome.won) {
        if (outcome.newBest) {
            lines.push_back({"New best time!", kNewBestColour});
        }
        std::string time = "Time: " + secondsText(outcome.milliseconds) + " s";
        if (outcome.place) {
            time += "   Place: " + std::to_string(*outcome.place);
        }
        lines.push_back({time, kTextColour});
        if (outcome.bestMilliseconds) {
            lines.push_back({"Best time: " + secondsText(*outcome.bestMilliseconds) + " s", kTextColour});
        }
    } else if (!outcome.pending) {
        lines.push_back({outcome.bestMilliseconds
                             ? "Best time to beat: " + secondsText(*outcome.bestMilliseconds) + " s"
                             : std::string("No best time yet"),
                         kTextColour});
    }
    lines.push_back({kEndScreenHint, kHintColour});
    return lines;
}

EndScreenLayout endScreenLayout(int width, int height, std::size_t lineCount)
{
    const float size = static_cast<float>(std::min(width, height)) / kEndScreenReference;
    EndScreenLayout layout;
    layout.scale = kEndScreenScale * size;
    const float step = kEndScreenLineStep * size;
    const float padding = kEndScreenPadding * size;
    const float top = 2.0f * padding + step * static_cast<float>(lineCount);
    layout.band = {0.0f, 0.0f, static_cast<float>(width), top};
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
