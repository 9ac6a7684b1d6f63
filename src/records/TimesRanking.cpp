/*
 * Finds the win's slot by binary search, so `entries` must already be sorted by ascending time.
 */
#include "records/TimesRanking.h"

#include <algorithm>

namespace qel {

WinPlacing placeWin(std::vector<TimeEntry>& entries, TimeEntry win)
{
    WinPlacing placing;
    if (!entries.empty()) {
        placing.previousBest = entries.front().milliseconds;
    }
    // With times 100, 200, 200, 300 a win of 200 gets index 3, hence place 4. An index of
    // kMaxTimes leaves the place empty.
    const auto at = std::upper_bound(entries.begin(), entries.end(), win.milliseconds,
                                     [](std::int64_t time, const TimeEntry& entry) { return time < entry.milliseconds; });
    const std::size_t index = static_cast<std::size_t>(at - entries.begin());
    if (index < kMaxTimes) {
        entries.insert(at, std::move(win));
        placing.place = static_cast<int>(index) + 1;
        placing.newBest = index == 0;
    }
    if (entries.size() > kMaxTimes) {
        entries.resize(kMaxTimes);
    }
    return placing;
}

}  // namespace qel
