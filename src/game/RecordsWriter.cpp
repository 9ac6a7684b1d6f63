// RecordsWriter: the queue between the game and the worker, and one ended run's way into the
// times file and the ghost.
#include "game/RecordsWriter.h"

#include "records/GhostFile.h"
#include "records/RecordsFolder.h"
#include "records/TimesFile.h"
#include "util/Console.h"

#include <utility>

namespace qel {

namespace {

// A line the records gave for the console; nothing for none.
void printWarning(const std::string& line)
{
    if (!line.empty()) {
        printConsoleLine(line);
    }
}

// The best time kept, for the game-over screen; nothing when none is, or the times file cannot
// be read (a win would say so).
std::optional<std::int64_t> bestTimeKept(const RecordsFolder& folder)
{
    if (!folder) {
        return std::nullopt;
    }
    const TimesFileRead read = readTimesFile(*folder / kTimesFileName);
    if (read.state != TimesFileRead::State::loaded || read.entries.empty()) {
        return std::nullopt;
    }
    return read.entries.front().milliseconds;
}

KeptRun keepRun(const RecordsFolder& folder, EndedRun run)
{
    KeptRun kept;
    kept.number = run.number;
    RunOutcome& outcome = kept.outcome;
    outcome.won = run.won;
    outcome.milliseconds = run.entry.milliseconds;
    if (!run.won) {
        outcome.bestMilliseconds = bestTimeKept(folder);
        return kept;
    }
    const WinRecord record = recordWin(folder, run.entry);
    printWarning(record.warning);
    outcome.place = record.placing.place;
    outcome.newBest = record.placing.newBest;
    outcome.bestMilliseconds = record.placing.previousBest;
    if (record.placing.place && (!outcome.bestMilliseconds || run.entry.milliseconds < *outcome.bestMilliseconds)) {
        outcome.bestMilliseconds = run.entry.milliseconds;
    }
    if (outcome.newBest) {
        const GhostSave saved = saveGhost(folder, run.path);
        printWarning(saved.warning);
        if (saved.saved) {
            kept.ghost = std::move(run.path);
        }
    }
    return kept;
}

}  // namespace

RecordsWriter::RecordsWriter(RecordsFolder folder, std::function<void()> reported)
    : folder_(std::move(folder)), reported_(std::move(reported)), worker_([this] { keepQueuedRuns(); })
{
}

RecordsWriter::~RecordsWriter()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    queued_.notify_one();
    // The worker leaves only once the queue is empty, so joining it waits for the last run.
    worker_.join();
}

void RecordsWriter::keep(EndedRun run)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(run));
    }
    queued_.notify_one();
}

std::vector<KeptRun> RecordsWriter::takeReports()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(reports_, {});
}

void RecordsWriter::keepQueuedRuns()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return !queue_.empty() || closing_; });
        if (queue_.empty()) {
            return;  // closing, and every run is kept
        }
        EndedRun run = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        KeptRun kept = keepRun(folder_, std::move(run));
        lock.lock();
        reports_.push_back(std::move(kept));
        lock.unlock();
        if (reported_) {
            reported_();
        }
        lock.lock();
    }
}

}  // namespace qel
