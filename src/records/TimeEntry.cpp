#include "records/TimeEntry.h"

#include "records/PlayerName.h"
#include "records/UtcDate.h"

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

TimeEntry writableTimeEntry(TimeEntry entry)
{
    entry.milliseconds = std::clamp<std::int64_t>(entry.milliseconds, 0, kMaxRunMilliseconds);
    // The date written for any moment is one of the format's; read back, it is that moment or
    // the nearest end of the years the format has.
    entry.secondsSinceEpoch = *parseUtcDate(formatUtcDate(entry.secondsSinceEpoch));
    entry.livesLeft = std::clamp(entry.livesLeft, kFewestLivesLeft, kMostLivesLeft);
    entry.playerName = cleanPlayerName(entry.playerName);
    return entry;
}

TimeEntry timeEntryForWin(double runSeconds, int livesLeft, std::string_view playerName, std::time_t now)
{
    return writableTimeEntry(
        {runMilliseconds(runSeconds), static_cast<std::int64_t>(now), livesLeft, std::string(playerName)});
}

}  // namespace qel
