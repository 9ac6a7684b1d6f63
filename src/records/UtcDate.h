// UtcDate: a moment as the times file writes it, a UTC date and time in ISO 8601 to the second
// (2026-12-16T08:25:42Z), and back, on the proleptic Gregorian calendar. Only the C library's
// UTC conversions (timegm, gmtime_r) are used, so that neither the time zone nor the locale can
// change what is written or read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qel {

// `secondsSinceEpoch` (Unix time, seconds since 1970-01-01T00:00:00Z) as
// YYYY-MM-DDTHH:MM:SSZ. Years 0000 to 9999; a moment outside is written as the nearest end.
std::string formatUtcDate(std::int64_t secondsSinceEpoch);

// The Unix time of a YYYY-MM-DDTHH:MM:SSZ date; nothing unless `text` is exactly that form
// with a real calendar date (month 01-12, a day the month has, leap years counted) and a time
// 00:00:00 to 23:59:59.
std::optional<std::int64_t> parseUtcDate(std::string_view text);

}  // namespace qel
