#include "records/UtcDate.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace qel {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

struct CivilDate {
    std::int64_t year;
    int month;  // 1-12
    int day;    // 1-31
};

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

bool isLeapYear(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(std::int64_t year, int month)
{
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date. Years are counted from March, so that the leap day ends
// a year; eras are the 400-year cycles the calendar repeats in.
std::int64_t daysFromCivil(CivilDate date)
{
    const std::int64_t year = date.month <= 2 ? date.year - 1 : date.year;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t monthFromMarch = (date.month + 9) % 12;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The date `days` after 1970-01-01: daysFromCivil undone.
CivilDate civilFromDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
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

// The first and the last second the format can write.
const std::int64_t kEarliest = daysFromCivil({0, 1, 1}) * kSecondsPerDay;
const std::int64_t kLatest = daysFromCivil({9999, 12, 31}) * kSecondsPerDay + kSecondsPerDay - 1;

}  // namespace

std::string formatUtcDate(std::int64_t secondsSinceEpoch)
{
    const std::int64_t seconds = std::clamp(secondsSinceEpoch, kEarliest, kLatest);
    const std::int64_t days = (seconds - kEarliest) / kSecondsPerDay + kEarliest / kSecondsPerDay;
    const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
    const CivilDate date = civilFromDays(days);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", static_cast<int>(date.year), date.month,
                  date.day, static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60));
    return text;
}

std::optional<std::int64_t> parseUtcDate(std::string_view text)
{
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
    if (values[kDay] > daysInMonth(values[kYear], values[kMonth])) {
        return std::nullopt;
    }
    const std::int64_t days = daysFromCivil({values[kYear], values[kMonth], values[kDay]});
    return days * kSecondsPerDay + values[kHour] * 3600 + values[kMinute] * 60 + values[kSecond];
}

}  // namespace qel
