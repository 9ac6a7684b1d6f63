/*
 * Builds the coloured text lines of an end screen from a run's outcome, in the order they show
 * from top to bottom. A win and a settled loss add their own lines first, and the hint closes the
 * list for every outcome, so the list is never empty.
 */
#include "game/EndScreenLines.h"

#include "util/SecondsText.h"
#include "util/Translation.h"

#include <string>

namespace qel {

std::vector<EndScreenLine> endScreenLines(const RunOutcome& outcome)
{
    std::vector<EndScreenLine> lines;
    if (outcome.won) {
        if (outcome.newBest) {
            lines.push_back({tr("New best time!"), kNewBestLineColour});
        }
        const std::string time = secondsText(outcome.milliseconds);
        // TRANSLATORS: %1$s is the run's time in seconds, %2$d its place among the best times.
        lines.push_back({outcome.place ? trFormat("Time: %1$s s   Place: %2$d", time.c_str(), *outcome.place)
                                       : trFormat("Time: %s s", time.c_str()),
                         kTextLineColour});
        if (outcome.bestMilliseconds) {
            // The temporary string lives until the end of this statement, so its c_str() stays
            // valid for the whole trFormat call.
            lines.push_back({trFormat("Best time: %s s", secondsText(*outcome.bestMilliseconds).c_str()), kTextLineColour});
        }
    } else if (!outcome.pending) {
        // While a loss is pending neither text shows and the hint stands alone.
        lines.push_back({outcome.bestMilliseconds
                             ? trFormat("Best time to beat: %s s", secondsText(*outcome.bestMilliseconds).c_str())
                             : std::string(tr("No best time yet")),
                         kTextLineColour});
    }
    lines.push_back({tr(kEndScreenHint), kHintLineColour});
    return lines;
}

}  // namespace qel
