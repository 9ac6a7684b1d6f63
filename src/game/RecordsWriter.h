// RecordsWriter: keeps ended runs in the records folder on a thread of its own, so that the
// frame loop and the end screen never wait on the disk or on another game's lock. Owns the
// queue of runs not yet kept, the reports not yet taken and the worker; its destructor keeps
// every run handed over, then joins the worker (a run waits at most FileLock::kLockWait for
// each lock, so quitting waits that long at the worst).
#pragma once

#include "game/RunOutcome.h"
#include "records/Ghost.h"
#include "records/TimeEntry.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qel {

// Where the game keeps the best times and the best run's ghost; nothing: it keeps neither.
using RecordsFolder = std::optional<std::filesystem::path>;

// A run that has ended, as the writer keeps it.
struct EndedRun {
    std::uint64_t number = 0;  // counts the game's runs, so that its report finds its end screen
    bool won = false;
    TimeEntry entry;  // a win's line of the times file; a loss uses only its milliseconds
    Ghost path;       // a win's path, which becomes the ghost when the win is the new best
};

// What the writer did with an ended run.
struct KeptRun {
    std::uint64_t number = 0;
    RunOutcome outcome;          // all the end screen says of the run
    std::optional<Ghost> ghost;  // the path of a new best, now the ghost on disk
};

class RecordsWriter {
public:
    // Writes into `folder`; `reported` is called on the worker's thread after each report
    // (the game wakes its wait for window events with it), never while the writer's lock is held.
    RecordsWriter(RecordsFolder folder, std::function<void()> reported);
    ~RecordsWriter();
    RecordsWriter(const RecordsWriter&) = delete;
    RecordsWriter& operator=(const RecordsWriter&) = delete;

    // Queues the run and returns at once. The worker records a win among the best times and
    // saves its path as the ghost when it is the new best, or reads the best time to beat for a
    // loss, prints what went wrong in one warning line each, and reports.
    void keep(EndedRun run);

    // The reports that came in since the last call, in the order the runs were handed over.
    std::vector<KeptRun> takeReports();

private:
    // The worker: keeps runs in the order handed over until the writer is going and none is
    // left.
    void keepQueuedRuns();

    const RecordsFolder folder_;
    const std::function<void()> reported_;
    std::mutex mutex_;                // guards queue_, reports_ and closing_
    std::condition_variable queued_;  // a run was queued, or the writer is closing
    std::deque<EndedRun> queue_;
    std::vector<KeptRun> reports_;
    bool closing_ = false;
    // Last: it starts once everything it uses exists, and is joined before any of it goes.
    std::thread worker_;
};

}  // namespace qel
