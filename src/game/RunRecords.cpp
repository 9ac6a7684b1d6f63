/*
 * Answers for an ended run at once with a pending outcome, while the writer's thread does the file
 * work. A later takeReports call completes that outcome, matched by run number. In between, the
 * ghost in memory stays as it was.
 */
#include "game/RunRecords.h"

#include "records/GhostFile.h"
#include "records/GhostRecorder.h"
#include "records/TimeEntry.h"
#include "records/RecordsFolder.h"
#include "records/TimesFile.h"
#include "util/Console.h"

namespace qel {

namespace {

// The ghost kept in `folder`, its warning printed.
std::optional<GhostTrack> loadedGhost(const RecordsFolder& folder)
{
    GhostLoad loaded = loadGhost(folder);
    if (!loaded.warning.empty()) {
        printConsoleLine(loaded.warning);
    }
    if (!loaded.ghost) {
        return std::nullopt;
    }
    return GhostTrack(std::move(*loaded.ghost));
}

}  // namespace

// The folder may be moved into writer_ only because that member is declared last: the ghost has
// been loaded from it by then.
RunRecords::RunRecords(RecordsFolder folder, std::string playerName, std::function<void()> reported)
    : folder_(folder),
      playerName_(std::move(playerName)),
      ghost_(loadedGhost(folder)),
      writer_(std::move(folder), std::move(reported))
{
}

std::vector<TimeEntry> RunRecords::bestTimes() const
{
    if (!folder_) {
        return {};
    }
    // Read anew on each call, so a win still queued is missing.
    return readTimesFile(*folder_ / kTimesFileName).entries;
}

RunOutcome RunRecords::keep(bool won, double runSeconds, int livesLeft, const GhostRecorder& path)
{
    EndedRun run;
    run.number = ++runsKept_;
    run.won = won;
    run.entry = timeEntryForWin(runSeconds, livesLeft, playerName_);
    if (won) {
        run.path = path.ghost(run.entry.playerName, run.entry.milliseconds);
    }
    RunOutcome outcome;
    outcome.won = won;
    outcome.milliseconds = run.entry.milliseconds;
    outcome.pending = true;
    writer_.keep(std::move(run));
    return outcome;
}

bool RunRecords::takeReports(RunOutcome& outcome)
{
    bool answered = false;
    for (KeptRun& kept : writer_.takeReports()) {
        if (kept.ghost) {
            ghost_.emplace(std::move(*kept.ghost));
        }
        // With runs 3 and 4 handed over, a report for 3 can still replace the ghost, but run 4's
        // outcome stays pending.
        if (kept.number == runsKept_) {
            outcome = kept.outcome;
            answered = true;
        }
    }
    return answered;
}

}  // namespace qel
