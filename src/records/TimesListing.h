// TimesListing: `qel --times`, the best times as a table on the console.
#pragma once

#include "records/TimeEntry.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qel {

// The wins as a table with a heading, one line a win, columns aligned: place, time in seconds
// with two decimals (rounded to the nearest hundredth), date, lives left, name. "No times yet."
// for an empty list. Every line ends with a line feed.
std::string formatTimesTable(const std::vector<TimeEntry>& entries);

// Prints the table of the records `folder`'s times file on `out` and returns 0; an empty or
// missing file gives "No times yet.". A file that cannot be read, or no folder at all, prints
// one line on `err` instead ("qel: <path> is not a times file this game can read", or
// "qel: neither XDG_DATA_HOME nor HOME names a folder") and returns 1.
int listTimes(const std::optional<std::filesystem::path>& folder, std::ostream& out, std::ostream& err);

}  // namespace qel
