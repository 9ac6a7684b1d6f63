/*
 * Ties a finished run to the times file and the ghost file: the constructor loads the ghost into
 * ghost_, and keep records a win, then replaces that ghost when the win is a new best. A lost run
 * writes nothing and only reads the best time back.
 */
#include "app/RunRecords.h"

#include "records/GhostFile.h"
#include "records/GhostRecorder.h"
#include "records/RecordsFolder.h"
#include "records/TimeEntry.h"
#include "records/TimesFile.h"
#include "util/Console.h"

namespace qel {

namespace {

// A line the records gave for the console; nothing for none.
void printWarning(const std::string& line)
{
    if (!line.empty()) {
        printConsoleLine(line);
    }
}

}  // namespace

RunRecords::RunRecords(RecordsFolder folder, std::string playerName)
    : folder_(std::move(folder)), playerName_(std::move(playerName))
{
    GhostLoad loaded = loadGhost(folder_);
    printWarning(loaded.warning);
    if (loaded.ghost) {
        ghost_.emplace(std::move(*loaded.ghost));
    }
}

RunOutcome RunRecords::keep(bool won, double runSeconds, int livesLeft, const GhostRecorder& path)
{
    RunOutcome outcome;
    outcome.won = won;
    outcome.milliseconds = runMilliseconds(runSeconds);
    if (!won) {
        outcome.bestMilliseconds = bestTimeKept();
        return outcome;
    }
    const TimeEntry entry = timeEntryForWin(runSeconds, livesLeft, playerName_);
    const WinRecord kept = recordWin(folder_, entry);
    printWarning(kept.warning);
    outcome.place = kept.placing.place;
    outcome.newBest = kept.placing.newBest;
    outcome.bestMilliseconds = kept.placing.previousBest;
    // The value so far is the best before this win, so a faster win that got a place takes over:
    // 61000 before and 59500 now reports 59500.
    if (kept.placing.place && (!outcome.bestMilliseconds || entry.milliseconds < *outcome.bestMilliseconds)) {
        outcome.bestMilliseconds = entry.milliseconds;
    }
    if (outcome.newBest) {
        Ghost best = path.ghost(entry.playerName, entry.milliseconds);
        const GhostSave saved = saveGhost(folder_, best);
        printWarning(saved.warning);
        // The ghost in memory changes only once the file is written, so a failed save leaves the
        // earlier one showing.
        if (saved.saved) {
            ghost_.emplace(std::move(best));
        }
    }
    return outcome;
}

std::optional<std::int64_t> RunRecords::bestTimeKept() const
{
    if (!folder_) {
        return std::nullopt;
    }
    const TimesFileRead read = readTimesFile(*folder_ / kTimesFileName);
    if (read.state != TimesFileRead::State::loaded || read.entries.empty()) {
        return std::nullopt;
    }
    // Takes the first entry as the best, which relies on the file listing the fastest first.
    return read.entries.front().milliseconds;
}

}  // namespace qel
