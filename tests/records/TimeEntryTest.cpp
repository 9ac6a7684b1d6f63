// A win's entry: the run's clock in whole milliseconds, and every field brought within what the
// times file holds, so that no win can write a line its reader refuses.
#include "records/TimeEntry.h"

#include <gtest/gtest.h>

#include <limits>

namespace qel {
namespace {

TEST(TimeEntry, AWinIsAlwaysALineTheFileTakesBack)
{
    struct Case {
        double runSeconds;
        int livesLeft;
        std::string name;
        std::time_t now;
        TimeEntry expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {24.5164, 5, "Alice", 1797409542, {24516, 1797409542, 5, "Alice"}},
        {24.5165, 1, " Bob\t", 0, {24517, 0, 1, "Bob"}},
        {0.0004, 0, "", 0, {0, 0, 1, "Player"}},
        {-3.0, 9, "x", 0, {0, 0, 5, "x"}},
        {nan, 3, "x", 0, {0, 0, 3, "x"}},
        {1e12, 3, "x", 0, {kMaxRunMilliseconds, 0, 3, "x"}},
        // Past the year 9999: the last second the date can name.
        {1.0, 3, "x", std::numeric_limits<std::time_t>::max(), {1000, 253402300799, 3, "x"}},
    };
    for (const Case& c : cases) {
        const TimeEntry entry = timeEntryForWin(c.runSeconds, c.livesLeft, c.name, c.now);
        EXPECT_EQ(entry.milliseconds, c.expected.milliseconds) << c.runSeconds;
        EXPECT_EQ(entry.secondsSinceEpoch, c.expected.secondsSinceEpoch) << c.now;
        EXPECT_EQ(entry.livesLeft, c.expected.livesLeft) << c.livesLeft;
        EXPECT_EQ(entry.playerName, c.expected.playerName) << c.name;
        EXPECT_EQ(writableTimeEntry(entry), entry);
    }
}

}  // namespace
}  // namespace qel
