// What the end screens say of a run, from the best times kept in a folder of the test's own: a
// win's place and the best time, a new best and its ghost, a loss's time to beat, and a times
// file the game cannot read.
#include "app/RunRecords.h"
#include "records/GhostRecorder.h"
#include "records/RecordsFolder.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// A run's path of one pose, enough to be kept as a ghost.
GhostRecorder pathOf(double seconds)
{
    GhostRecorder path;
    path.record(0.0, glm::vec3(0.0f, 0.0f, 53.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    path.finish(seconds, glm::vec3(0.0f, 0.0f, -50.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return path;
}

TEST(RunRecords, SayWhereAWinStandsAmongTheBestTimesAndKeepTheBestOnesGhost)
{
    test::TempDirectory folder;
    RunRecords records(folder.path(), "Ada");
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
    for (const Step& s : steps) {
        testing::internal::CaptureStdout();
        const RunOutcome outcome = records.keep(s.won, s.seconds, 3, pathOf(s.seconds));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << s.what;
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
    RunRecords records(folder.path(), "Ada");
    testing::internal::CaptureStdout();
    const RunOutcome outcome = records.keep(true, 21.0, 5, pathOf(21.0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING: " + (folder.path() / kTimesFileName).string() +
                                                          " is not a times file this game can read; this run's time "
                                                          "is not kept.\n");
    EXPECT_EQ(outcome.place, std::nullopt);
    EXPECT_EQ(outcome.bestMilliseconds, std::nullopt);
    EXPECT_FALSE(outcome.newBest);
    EXPECT_FALSE(records.ghost().has_value()) << "a time not kept makes no ghost";
}

}  // namespace
}  // namespace qel
