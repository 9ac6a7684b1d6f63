#include "effects/Hud.h"

#include <glm/gtc/matrix_transform.hpp>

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
