// CommandLine: what the game does with its arguments. Without any it plays; --version, --help
// and --times answer and end it; anything else is a mistake the usage explains.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qel {

// Handles the arguments after the program's name. Returns nothing when the game is to play
// (no arguments); otherwise the exit code once the answer is printed: `qel <version>` or the
// usage on `out` with 0; for --times, the best times kept in `recordsFolder` (see
// listTimes); for anything else, the first unknown argument and the usage on `err`, with 2.
// `out` is flushed after an answer: when it could not take all of it (standard output on a
// full disk, or closed), "qel: cannot write to standard output" goes to `err` and the exit
// code is 1.
std::optional<int> handleCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err, const std::optional<std::filesystem::path>& recordsFolder);

// What the game is, its keys, and where its settings are read from.
std::string usageText();

}  // namespace qel
