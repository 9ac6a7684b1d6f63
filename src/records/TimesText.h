// TimesText: the times file's text, read and written without touching any file: a versioned
// first line, then one line a win, best first.
#pragma once

#include "records/TimeEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// The format:
//
//   qel-times 1
//   24516 2026-12-16T08:25:42Z 5 Alice
//   25003 2026-12-15T19:02:11Z 3 Bob the Builder
//
// The first line names the format and its version. Then one line a win, best first (equal
// times in the order they were won), at most kMaxTimes: the run's time in whole milliseconds
// (decimal digits, no sign, no leading zero, at most nine), the date the run ended in UTC
// (see UtcDate.h), the lives left (1-5) and the player's name, a clean name that is the rest of
// the line (it may hold spaces), separated by single spaces. Every line ends with a line feed.
// An empty text is an empty list, as is the first line alone.

// The first line of every times file this game writes.
inline constexpr std::string_view kTimesHeader = "qel-times 1";

// The wins a times text holds, best first; nothing unless the whole text is in the format above.
std::optional<std::vector<TimeEntry>> parseTimesText(std::string_view text);

// The text of a list of wins, which must be one the format holds: at most kMaxTimes entries,
// best first, every entry writable (see writableTimeEntry).
std::string formatTimesText(const std::vector<TimeEntry>& entries);

}  // namespace qel
