// ChildProcess: runs another program to its end, the way the benchmarks measure whole
// processes: its standard output is collected, its peak resident memory and the moment it was
// started are recorded. Nothing of the child outlives the call, its data folder included.
#pragma once

#include "support/Clocks.h"

#include <optional>
#include <string>
#include <vector>

namespace qel::bench {

struct ChildResult {
    std::optional<int> exitCode;  // none when a signal ended it (also after the time bound)
    std::string output;           // its standard output
    long peakResidentKiB = 0;     // the largest resident set it reached
    double startedAt = 0.0;       // monotonicSeconds() just before it was started
};

// Runs `program` with `arguments` in the current working directory, with `environment`
// ("NAME=value") added to this process's, standard input closed and standard error passed
// through. After `timeoutSeconds` the child is killed. Unless `environment` names one, the
// child's XDG_DATA_HOME is a fresh, empty folder removed after it: a game keeps no best times
// or ghost for the next, and the machine's own records are never read or written.
ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, double timeoutSeconds);

}  // namespace qel::bench
