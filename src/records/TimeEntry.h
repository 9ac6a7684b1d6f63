// TimeEntry: one timed win as the times file keeps it: how long the run took on its own clock,
// when it ended, the lives left and who flew it.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace qel {

// Most wins the times file keeps.
inline constexpr std::size_t kMaxTimes = 10;
// Lives a win can end with.
inline constexpr int kFewestLivesLeft = 1;
inline constexpr int kMostLivesLeft = 5;
// The longest time written, in milliseconds (nine digits: eleven days and more).
inline constexpr std::int64_t kMaxRunMilliseconds = 999'999'999;

struct TimeEntry {
    std::int64_t milliseconds = 0;       // the run's clock at the win, 0 to kMaxRunMilliseconds
    std::int64_t secondsSinceEpoch = 0;  // when the run ended, Unix time (UTC)
    int livesLeft = kMostLivesLeft;      // kFewestLivesLeft to kMostLivesLeft
    std::string playerName;              // a clean name (see PlayerName.h)

    bool operator==(const TimeEntry& other) const;
};

// A run's clock (seconds) in whole milliseconds, rounded to the nearest, within
// 0..kMaxRunMilliseconds.
std::int64_t runMilliseconds(double runSeconds);

// `entry` as the times file can hold it: the time, the date (years 0000-9999) and the lives
// brought within their ranges, the name cleaned. An entry the file holds comes back as it was.
TimeEntry writableTimeEntry(TimeEntry entry);

// The entry for a win that ends now, writable: the run's clock in milliseconds, `now` as its
// date, the lives left and the player's name.
TimeEntry timeEntryForWin(double runSeconds, int livesLeft, std::string_view playerName,
                          std::time_t now = std::time(nullptr));

}  // namespace qel
