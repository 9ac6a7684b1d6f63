// TimesListing: `qel --times`, the best times as a table on the console.
#pragma once

#include "records/TimeEntry.h"

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qel {

// The table's columns, in order: place, time, date, lives left, name.
inline constexpr std::size_t kTimesColumns = 5;
using TimesTableRow = std::array<std::string, kTimesColumns>;

// The table's cells: the headings ("Place", "Time", "Date", "Lives", "Name", translated), then one row a
// win: its place from 1, the time in seconds with two decimals (rounded to the nearest
// hundredth), the date, the lives left and the name. Only the headings for an empty list.
std::vector<TimesTableRow> timesTableRows(const std::vector<TimeEntry>& entries);

// Whether a column's cells line up on the right (the numbers) or on the left (date, name).
bool timesColumnAlignsRight(std::size_t column);

// The wins as a table with a heading, one line a win, columns aligned: place, time in seconds
// with two decimals (rounded to the nearest hundredth), date, lives left, name, padded to the
// widest cell in characters. "No times yet." (translated) for an empty list. Every line ends
// with a line feed.
std::string formatTimesTable(const std::vector<TimeEntry>& entries);

// Prints the table of the records `folder`'s times file on `out` and returns 0; an empty or
// missing file gives "No times yet.". A file that cannot be read, or no folder at all, prints
// one line on `err` instead ("qel: <path> is not a times file this game can read", or
// "qel: neither XDG_DATA_HOME nor HOME names a folder") and returns 1.
int listTimes(const std::optional<std::filesystem::path>& folder, std::ostream& out, std::ostream& err);

}  // namespace qel
