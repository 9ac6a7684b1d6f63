#include "records/TimesListing.h"

#include "records/RecordsFolder.h"
#include "records/TimesFile.h"
#include "records/UtcDate.h"
#include "util/SecondsText.h"

#include <algorithm>
#include <array>

namespace qel {

namespace {

constexpr int kListingFailed = 1;

// The table's columns; the name, last, is not padded.
enum Column { kPlace, kTime, kDate, kLives, kName, kColumnCount };
using Row = std::array<std::string, kColumnCount>;
const Row kHeadings{"Place", "Time", "Date", "Lives", "Name"};
constexpr const char* kColumnGap = "  ";

Row rowOf(std::size_t place, const TimeEntry& entry)
{
    return {std::to_string(place), secondsText(entry.milliseconds), formatUtcDate(entry.secondsSinceEpoch),
            std::to_string(entry.livesLeft), entry.playerName};
}

// Numbers line up on the right, the date and the name on the left.
bool alignsRight(std::size_t column)
{
    return column == kPlace || column == kTime || column == kLives;
}

}  // namespace

std::string formatTimesTable(const std::vector<TimeEntry>& entries)
{
    if (entries.empty()) {
        return "No times yet.\n";
    }
    std::vector<Row> rows{kHeadings};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        rows.push_back(rowOf(i + 1, entries[i]));
    }
    std::array<std::size_t, kColumnCount> widths{};
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            widths[column] = std::max(widths[column], row[column].size());
        }
    }
    std::string table;
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < kName; ++column) {
            const std::string padding(widths[column] - row[column].size(), ' ');
            table += alignsRight(column) ? padding + row[column] : row[column] + padding;
            table += kColumnGap;
        }
        table += row[kName] + "\n";
    }
    return table;
}

int listTimes(const std::optional<std::filesystem::path>& folder, std::ostream& out, std::ostream& err)
{
    if (!folder) {
        err << "qel: " << kNoRecordsFolder << "\n";
        return kListingFailed;
    }
    const std::filesystem::path path = *folder / kTimesFileName;
    const TimesFileRead times = readTimesFile(path);
    if (times.state == TimesFileRead::State::refused) {
        err << "qel: " << notATimesFile(path) << "\n";
        return kListingFailed;
    }
    out << formatTimesTable(times.entries);
    return 0;
}

}  // namespace qel
