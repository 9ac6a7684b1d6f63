/*
 * Turns the times file into a text table for the console. listTimes() finds and reads the file,
 * and formatTimesTable() lays out the rows that timesTableRows() builds. Those rows hold bare
 * cells with the headings first, so padding and gaps are added only at the layout step.
 */
#include "records/TimesListing.h"

#include "records/RecordsFolder.h"
#include "records/TimesFile.h"
#include "records/UtcDate.h"
#include "util/SecondsText.h"
#include "util/Translation.h"
#include "util/Utf8.h"

#include <algorithm>
#include <array>

namespace qel {

namespace {

constexpr int kListingFailed = 1;

// The table's columns; the name, last, is not padded on the console.
enum Column { kPlace, kTime, kDate, kLives, kName };
// The order must match Column, and so must the cells pushed in timesTableRows(), because columns
// are found by index alone.
const std::array<const char*, kTimesColumns> kHeadings{trMark("Place"), trMark("Time"), trMark("Date"),
                                                       trMark("Lives"), trMark("Name")};
constexpr const char* kColumnGap = "  ";

}  // namespace

std::vector<TimesTableRow> timesTableRows(const std::vector<TimeEntry>& entries)
{
    TimesTableRow headings;
    // Headings are translated each time a table is built, not when kHeadings is initialised.
    std::transform(kHeadings.begin(), kHeadings.end(), headings.begin(), [](const char* heading) { return tr(heading); });
    std::vector<TimesTableRow> rows{headings};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TimeEntry& entry = entries[i];
        rows.push_back({std::to_string(i + 1), secondsText(entry.milliseconds), formatUtcDate(entry.secondsSinceEpoch),
                        std::to_string(entry.livesLeft), entry.playerName});
    }
    return rows;
}

// Numbers line up on the right, the date and the name on the left.
bool timesColumnAlignsRight(std::size_t column)
{
    return column == kPlace || column == kTime || column == kLives;
}

std::string formatTimesTable(const std::vector<TimeEntry>& entries)
{
    // With no entries the message replaces the whole table, headings included.
    if (entries.empty()) {
        return std::string(tr("No times yet.")) + "\n";
    }
    const std::vector<TimesTableRow> rows = timesTableRows(entries);
    // Widths in characters, not bytes, so that accented headings and names line up.
    const auto width = [](const std::string& cell) { return decodeUtf8(cell).size(); };
    // Widths start at zero and grow over all rows. The headings are one of those rows, so a column
    // is at least as wide as its heading.
    std::array<std::size_t, kTimesColumns> widths{};
    for (const TimesTableRow& row : rows) {
        for (std::size_t column = 0; column < kTimesColumns; ++column) {
            widths[column] = std::max(widths[column], width(row[column]));
        }
    }
    std::string table;
    for (const TimesTableRow& row : rows) {
        for (std::size_t column = 0; column < kName; ++column) {
            // The subtraction cannot wrap below zero, as widths[column] is the maximum of this
            // same measure over these same rows. Under the untranslated heading "Lives", 5 wide, a
            // cell "3" gets four spaces in front.
            const std::string padding(widths[column] - width(row[column]), ' ');
            table += timesColumnAlignsRight(column) ? padding + row[column] : row[column] + padding;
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
    // A missing file is not refused: it loads with no entries, so the player sees the empty-list
    // message and the result is 0. Problems go to `err`, which leaves `out` empty when the listing
    // fails.
    if (times.state == TimesFileRead::State::refused) {
        err << "qel: " << notATimesFile(path) << "\n";
        return kListingFailed;
    }
    out << formatTimesTable(times.entries);
    return 0;
}

}  // namespace qel
