#include "game/EndScreenLines.h"

#include "util/SecondsText.h"

#include <string>

namespace qel {

std::vector<EndScreenLine> endScreenLines(const RunOutcome& outcome)
{
    std::vector<EndScreenLine> lines;
    if (outcome.won) {
        if (outcome.newBest) {
            lines.push_back({"New best time!", kNewBestLineColour});
        }
        std::string time = "Time: " + secondsText(outcome.milliseconds) + " s";
        if (outcome.place) {
            time += "   Place: " + std::to_string(*outcome.place);
        }
        lines.push_back({time, kTextLineColour});
        if (outcome.bestMilliseconds) {
            lines.push_back({"Best time: " + secondsText(*outcome.bestMilliseconds) + " s", kTextLineColour});
        }
    } else if (!outcome.pending) {
        lines.push_back({outcome.bestMilliseconds
                             ? "Best time to beat: " + secondsText(*outcome.bestMilliseconds) + " s"
                             : std::string("No best time yet"),
                         kTextLineColour});
    }
    lines.push_back({kEndScreenHint, kHintLineColour});
    return lines;
}

}  // namespace qel
