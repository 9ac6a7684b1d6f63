// What the end screens say of a run, from the best times kept in a folder of the test's own: a
// win's place and the best time, a new best and its ghost, a loss's time to beat, and a times
// file the game cannot read. The files are written on the records' own thread: the end screen
// has the time at once and the rest when the report comes, and the ghost changes only when the
// game takes that report.
#include "game/EndScreenLines.h"
#include "game/RunRecords.h"
#include "records/GhostRecorder.h"
#include "records/RecordsFolder.h"
#include "records/TimesFile.h"
#include "support/TempDirectory.h"
#include "util/FileDescriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qel {
namespace {

// Far longer than keeping a run takes, even behind another game's lock.
constexpr std::chrono::seconds kReportTimeout{10};

// A run's path of one pose, enough to be kept as a ghost.
GhostRecorder pathOf(double seconds)
{
    GhostRecorder path;
    path.record(0.0, glm::vec3(0.0f, 0.0f, 53.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    path.finish(seconds, glm::vec3(0.0f, 0.0f, -50.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return path;
}

// Counts the records' reports as they come in on the writer's thread. Made before the
// RunRecords it counts for, so that it outlives the writer.
class Reports {
public:
    std::function<void()> counter()
    {
        return [this] {
            const std::lock_guard<std::mutex> lock(mutex_);
            ++count_;
            arrived_.notify_all();
        };
    }

    // Waits until `count` reports in all have come in; false when they did not in time.
    bool waitFor(int count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return arrived_.wait_for(lock, kReportTimeout, [&] { return count_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    int count_ = 0;
};

// Another game's hold on a lock file in `folder`: an open file description of its own, locked.
FileDescriptor holdLock(const std::filesystem::path& folder, const char* lockName)
{
    FileDescriptor holder(open((folder / lockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    EXPECT_EQ(flock(holder.fd(), LOCK_EX), 0);
    return holder;
}

std::vector<std::string> textsOf(const RunOutcome& outcome)
{
    std::vector<std::string> texts;
    for (const EndScreenLine& line : endScreenLines(outcome)) {
        texts.push_back(line.text);
    }
    return texts;
}

TEST(RunRecords, SayWhereAWinStandsAmongTheBestTimesAndKeepTheBestOnesGhost)
{
    test::TempDirectory folder;
    Reports reports;
    RunRecords records(folder.path(), "Ada", reports.counter());
    ASSERT_FALSE(records.ghost().has_value());
    struct Step {
        const char* what;
        bool won;
        double seconds;
        std::optional<int> place;
        std::optional<std::int64_t> best;
        bool newBest;
    };
    const Step steps[] = {
        {"a loss before any win", false, 9.0, std::nullopt, std::nullopt, false},
        {"the first win", true, 21.0, 1, 21000, true},
        {"a slower win", true, 22.5, 2, 21000, false},
        {"a loss: the time to beat", false, 5.0, std::nullopt, 21000, false},
        {"a faster win", true, 20.25, 1, 20250, true},
        {"as fast as the best: after it", true, 20.25, 2, 20250, false},
    };
    int kept = 0;
    for (const Step& s : steps) {
        testing::internal::CaptureStdout();
        RunOutcome outcome = records.keep(s.won, s.seconds, 3, pathOf(s.seconds));
        EXPECT_TRUE(outcome.pending) << s.what;
        ASSERT_TRUE(reports.waitFor(++kept)) << s.what;
        ASSERT_TRUE(records.takeReports(outcome)) << s.what;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << s.what;
        EXPECT_FALSE(outcome.pending) << s.what;
        EXPECT_EQ(outcome.won, s.won) << s.what;
        EXPECT_EQ(outcome.milliseconds, static_cast<std::int64_t>(s.seconds * 1000)) << s.what;
        EXPECT_EQ(outcome.place, s.place) << s.what;
        EXPECT_EQ(outcome.bestMilliseconds, s.best) << s.what;
        EXPECT_EQ(outcome.newBest, s.newBest) << s.what;
        ASSERT_TRUE(records.ghost().has_value() || !s.won) << s.what;
        if (records.ghost()) {
            EXPECT_EQ(records.ghost()->ghost().milliseconds, s.best.value_or(0)) << s.what << ": the best run's ghost";
        }
    }
    // A later game loads the best run's ghost.
    const RunRecords later(folder.path(), "Bob");
    ASSERT_TRUE(later.ghost().has_value());
    EXPECT_EQ(later.ghost()->ghost().milliseconds, 20250u);
    EXPECT_EQ(later.ghost()->ghost().playerName, "Ada");
}

TEST(RunRecords, AWinWhoseTimesFileCannotBeReadIsSaidAndNotPlaced)
{
    test::TempDirectory folder;
    folder.writeFile(kTimesFileName, "not a times file\n");
    Reports reports;
    RunRecords records(folder.path(), "Ada", reports.counter());
    testing::internal::CaptureStdout();
    RunOutcome outcome = records.keep(true, 21.0, 5, pathOf(21.0));
    ASSERT_TRUE(reports.waitFor(1));
    ASSERT_TRUE(records.takeReports(outcome));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING: " + (folder.path() / kTimesFileName).string() +
                                                          " is not a times file this game can read; this run's time "
                                                          "is not kept.\n");
    EXPECT_EQ(outcome.place, std::nullopt);
    EXPECT_EQ(outcome.bestMilliseconds, std::nullopt);
    EXPECT_FALSE(outcome.newBest);
    EXPECT_FALSE(records.ghost().has_value()) << "a time not kept makes no ghost";
}

TEST(RunRecords, TheTimeShowsAtOnceThePlaceWhenTheReportComesAndTheGhostWhenTheGameTakesIt)
{
    test::TempDirectory folder;
    // Another game holds the times file's lock: the win waits for it on the writer's thread.
    FileDescriptor otherGame = holdLock(folder.path(), kTimesLockName);
    Reports reports;
    RunRecords records(folder.path(), "Ada", reports.counter());

    RunOutcome outcome = records.keep(true, 21.0, 5, pathOf(21.0));
    EXPECT_TRUE(outcome.pending);
    EXPECT_EQ(textsOf(outcome), (std::vector<std::string>{"Time: 21.00 s", kEndScreenHint}));
    EXPECT_FALSE(records.takeReports(outcome)) << "a report while the other game holds the lock";
    RunOutcome lossPending;
    lossPending.pending = true;
    EXPECT_EQ(textsOf(lossPending), std::vector<std::string>{kEndScreenHint}) << "no best time to beat yet";

    otherGame.close();
    ASSERT_TRUE(reports.waitFor(1));
    EXPECT_FALSE(records.ghost().has_value()) << "the ghost changed before the game took the report";
    ASSERT_TRUE(records.takeReports(outcome));
    EXPECT_FALSE(outcome.pending);
    EXPECT_EQ(outcome.place, 1);
    EXPECT_EQ(outcome.bestMilliseconds, 21000);
    EXPECT_TRUE(outcome.newBest);
    ASSERT_TRUE(records.ghost().has_value());
    EXPECT_EQ(records.ghost()->ghost().milliseconds, 21000u);
    EXPECT_EQ(textsOf(outcome),
              (std::vector<std::string>{"New best time!", "Time: 21.00 s   Place: 1", "Best time: 21.00 s", kEndScreenHint}));
}

TEST(RunRecords, OnlyTheLastRunsReportAnswersItsEndScreenAndQuittingKeepsEveryRun)
{
    test::TempDirectory folder;
    {
        Reports reports;
        RunRecords records(folder.path(), "Ada", reports.counter());
        records.keep(true, 30.0, 2, pathOf(30.0));
        ASSERT_TRUE(reports.waitFor(1));
        // The first run's report is taken on the second run's end screen, while the second run
        // waits for another game's lock: it brings the first run's ghost, and says nothing of
        // the second run.
        FileDescriptor otherGame = holdLock(folder.path(), kTimesLockName);
        RunOutcome second = records.keep(true, 25.0, 4, pathOf(25.0));
        EXPECT_FALSE(records.takeReports(second));
        EXPECT_TRUE(second.pending) << "the first run's report answered the second run's end screen";
        EXPECT_EQ(second.milliseconds, 25000);
        ASSERT_TRUE(records.ghost().has_value());
        EXPECT_EQ(records.ghost()->ghost().milliseconds, 30000u);
        otherGame.close();
        ASSERT_TRUE(reports.waitFor(2));
        ASSERT_TRUE(records.takeReports(second));
        EXPECT_EQ(second.place, 1);
        EXPECT_EQ(records.ghost()->ghost().milliseconds, 25000u);

        // A win handed over just before the game quits.
        records.keep(true, 20.0, 4, pathOf(20.0));
    }
    const TimesFileRead times = readTimesFile(folder.path() / kTimesFileName);
    ASSERT_EQ(times.entries.size(), 3u);
    EXPECT_EQ(times.entries.front().milliseconds, 20000);
    EXPECT_EQ(RunRecords(folder.path(), "Bob").ghost()->ghost().milliseconds, 20000u);
}

}  // namespace
}  // namespace qel
