#include "records/UtcDate.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

namespace qel {

namespace {

// Years 0000 to 9999 as seconds since 1970 need more than 32 bits.
static_assert(sizeof(std::time_t) >= 8, "the times file's dates need a 64-bit time_t");

// The field layout of YYYY-MM-DDTHH:MM:SSZ: where each number starts and how many digits it
// has, and the separators between them.
constexpr std::string_view kDatePattern = "0000-00-00T00:00:00Z";

struct DateField {
    std::size_t offset;
    std::size_t digits;
    int lowest;
    int highest;
};

// Indices into kDateFields.
enum DateFieldIndex { kYear, kMonth, kDay, kHour, kMinute, kSecond };
constexpr std::array<DateField, 6> kDateFields{{
    {0, 4, 0, 9999},
    {5, 2, 1, 12},
    {8, 2, 1, 31},
    {11, 2, 0, 23},
    {14, 2, 0, 59},
    {17, 2, 0, 59},
}};

// The broken-down UTC time of the fields, as timegm and gmtime_r take and give it.
std::tm brokenDown(const std::array<int, kDateFields.size()>& values)
{
    std::tm date{};
    date.tm_year = values[kYear] - 1900;
    date.tm_mon = values[kMonth] - 1;
    date.tm_mday = values[kDay];
    date.tm_hour = values[kHour];
    date.tm_min = values[kMinute];
    date.tm_sec = values[kSecond];
    return date;
}

bool sameMoment(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
           a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

// The unsigned decimal number of `digits` digits at `offset`; -1 when a character is no digit.
int readDigits(std::string_view text, std::size_t offset, std::size_t digits)
{
    int value = 0;
    for (std::size_t i = offset; i < offset + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Seconds since 1970 of a UTC date (timegm normalises its argument: it gets a copy).
std::int64_t utcSeconds(std::tm date)
{
    return timegm(&date);
}

// The first and the last second the format can write.
const std::int64_t kEarliest = utcSeconds(brokenDown({0, 1, 1, 0, 0, 0}));
const std::int64_t kLatest = utcSeconds(brokenDown({9999, 12, 31, 23, 59, 59}));

}  // namespace

std::string formatUtcDate(std::int64_t secondsSinceEpoch)
{
    // Within the years the format writes, gmtime_r cannot fail.
    const std::time_t seconds = std::clamp(secondsSinceEpoch, kEarliest, kLatest);
    std::tm date{};
    gmtime_r(&seconds, &date);
    // Not strftime: its %Y writes the year 999 as "999", and the format has four digits.
    char text[80];  // room for any six ints, although the fields have their widths
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date.tm_year + 1900, date.tm_mon + 1,
                  date.tm_mday, date.tm_hour, date.tm_min, date.tm_sec);
    return text;
}

std::optional<std::int64_t> parseUtcDate(std::string_view text)
{
    // Read by hand, not by strptime: it takes single digits, a leading space, 2026-02-30 and
    // the second 60, none of which the times file ever holds.
    if (text.size() != kDatePattern.size()) {
        return std::nullopt;
    }
    std::array<int, kDateFields.size()> values{};
    for (std::size_t i = 0; i < kDateFields.size(); ++i) {
        const DateField& field = kDateFields[i];
        values[i] = readDigits(text, field.offset, field.digits);
        if (values[i] < field.lowest || values[i] > field.highest) {
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < kDatePattern.size(); ++i) {
        const bool separator = kDatePattern[i] != '0';
        if (separator && text[i] != kDatePattern[i]) {
            return std::nullopt;
        }
    }
    // timegm counts a day the month lacks into the next month (02-30 is 03-02): only a date
    // that comes back as it went in is a real one.
    const std::tm asked = brokenDown(values);
    const std::time_t seconds = utcSeconds(asked);
    std::tm back{};
    if (gmtime_r(&seconds, &back) == nullptr || !sameMoment(back, asked)) {
        return std::nullopt;
    }
    return seconds;
}

}  // namespace qel
