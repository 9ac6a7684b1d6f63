// TimesRanking: where a win goes in the list of best times, and what the win screen says about
// it. Pure: the file side is TimesFile.
#pragma once

#include "records/TimeEntry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qel {

// What a win did to the list.
struct WinPlacing {
    std::optional<int> place;                 // 1-based; none when the win fell off the end
    std::optional<std::int64_t> previousBest;  // milliseconds; none when the list was empty
    bool newBest = false;                      // first in the list, ahead of every earlier win
};

// Puts `win` into `entries` (best first): after every entry as fast or faster, so that of
// equal times the older stays first, then cuts the list at kMaxTimes.
WinPlacing placeWin(std::vector<TimeEntry>& entries, TimeEntry win);

}  // namespace qel
