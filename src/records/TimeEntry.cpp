#include "records/TimeEntry.h"

#include "records/PlayerName.h"

#include <algorithm>
#include <cmath>

namespace qel {

bool TimeEntry::operator==(const TimeEntry& other) const
{
    return milliseconds == other.milliseconds && secondsSinceEpoch == other.secondsSinceEpoch &&
           livesLeft == other.livesLeft && playerName == other.playerName;
}

std::int64_t runMilliseconds(double runSeconds)
{
    // Also catches NaN, which fails every comparison.
    if (!(runSeconds > 0.0)) {
        return 0;
    }
    const double milliseconds = std::round(runSeconds * 1000.0);
    return milliseconds >= static_cast<double>(kMaxRunMilliseconds) ? kMaxRunMilliseconds
                                                                     : static_cast<std::int64_t>(milliseconds);
}

TimeEntry timeEntryForWin(double runSeconds, int livesLeft, std::string_view playerName, std::time_t now)
{
    return {runMilliseconds(runSeconds), static_cast<std::int64_t>(now),
            std::clamp(livesLeft, kFewestLivesLeft, kMostLivesLeft), cleanPlayerName(playerName)};
}

}  // namespace qel
