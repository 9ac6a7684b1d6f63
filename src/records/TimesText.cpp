/*
 * Turns the list of wins into text and back. Reading cuts the text into lines, checks the first
 * against the header, then splits each later one into three fields ended by a space, with the rest
 * as the name; one bad line rejects the whole text. Writing checks its preconditions by assert
 * alone, so a build with NDEBUG does not check them.
 */
#include "records/TimesText.h"

#include "records/PlayerName.h"
#include "records/UtcDate.h"

#include <cassert>

namespace qel {

namespace {

// Nine digits reach 999999999 at most, so the sum in parseMilliseconds cannot overflow.
constexpr std::size_t kMaxMillisecondDigits = 9;

// The next space-separated field of `line`, taken off its front; nothing when there is no
// space left to end it or the field is empty (two spaces in a row).
std::optional<std::string_view> takeField(std::string_view& line)
{
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || space == 0) {
        return std::nullopt;
    }
    const std::string_view field = line.substr(0, space);
    // Just one space goes: a second one stays in front and makes the next call fail.
    line.remove_prefix(space + 1);
    return field;
}

// A time in milliseconds as the format writes it: digits only, no leading zero, at most nine.
std::optional<std::int64_t> parseMilliseconds(std::string_view field)
{
    if (field.empty() || field.size() > kMaxMillisecondDigits || (field.size() > 1 && field[0] == '0')) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The bounds are compared as characters, so both constants must be single digits.
std::optional<int> parseLivesLeft(std::string_view field)
{
    if (field.size() != 1 || field[0] < '0' + kFewestLivesLeft || field[0] > '0' + kMostLivesLeft) {
        return std::nullopt;
    }
    return field[0] - '0';
}

// takeField shortens `line` as it goes, so the order of the calls is the order of the fields, and
// what remains is the name: "24516 2026-12-16T08:25:42Z 5 Alice" ends as "Alice".
std::optional<TimeEntry> parseEntry(std::string_view line)
{
    const std::optional<std::string_view> time = takeField(line);
    const std::optional<std::string_view> date = time ? takeField(line) : std::nullopt;
    const std::optional<std::string_view> lives = date ? takeField(line) : std::nullopt;
    if (!lives) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> milliseconds = parseMilliseconds(*time);
    const std::optional<std::int64_t> secondsSinceEpoch = parseUtcDate(*date);
    const std::optional<int> livesLeft = parseLivesLeft(*lives);
    if (!milliseconds || !secondsSinceEpoch || !livesLeft || !isCleanPlayerName(line)) {
        return std::nullopt;
    }
    return TimeEntry{*milliseconds, *secondsSinceEpoch, *livesLeft, std::string(line)};
}


}  // namespace

std::optional<std::vector<TimeEntry>> parseTimesText(std::string_view text)
{
    std::vector<TimeEntry> entries;
    if (text.empty()) {
        return entries;
    }
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt;  // a last line without its line feed: cut short
        }
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (header) {
            if (line != kTimesHeader) {
                return std::nullopt;
            }
            header = false;
            continue;
        }
        std::optional<TimeEntry> entry = parseEntry(line);
        const bool inOrder = entry && (entries.empty() || entries.back().milliseconds <= entry->milliseconds);
        // Tested before the push, so one win more than kMaxTimes rejects the text instead of being
        // dropped.
        if (!inOrder || entries.size() == kMaxTimes) {
            return std::nullopt;
        }
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::string formatTimesText(const std::vector<TimeEntry>& entries)
{
    assert(entries.size() <= kMaxTimes);
    std::string text = std::string(kTimesHeader) + "\n";
    for (const TimeEntry& entry : entries) {
        // An entry that writableTimeEntry would change is not one the format can hold.
        assert(writableTimeEntry(entry) == entry);
        text += std::to_string(entry.milliseconds) + " " + formatUtcDate(entry.secondsSinceEpoch) + " " +
                std::to_string(entry.livesLeft) + " " + entry.playerName + "\n";
    }
    return text;
}

}  // namespace qel
