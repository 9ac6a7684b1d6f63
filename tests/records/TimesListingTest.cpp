// `qel --times`: the best times as an aligned table, "No times yet." without any, and one line
// on standard error with exit code 1 for a file this game cannot read.
#include "records/TimesListing.h"
#include "records/TimesText.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qel {
namespace {

// Checks the listing in two steps: the table formatter alone against text written out by hand,
// then the whole command against a folder on disk. Both use these wins, which the second step
// writes with formatTimesText and expects back as formatTimesTable prints them. They must stay
// fastest first, since the reader refuses any other order.
const std::vector<TimeEntry> kWins{
    {24516, 1797409542, 5, "Alice"},
    {61005, 1797300000, 1, "Bob the Builder"},
    {125000, 0, 3, "Zoë"},
};

TEST(TimesListing, PrintsTheTimesAsATable)
{
    // Times are rounded to hundredths: 24516 ms shows as 24.52 and 61005 ms as 61.01. The time
    // column grows to its longest value, here the six characters of 125.00.
    EXPECT_EQ(formatTimesTable(kWins), "Place    Time  Date                  Lives  Name\n"
                                       "    1   24.52  2026-12-16T08:25:42Z      5  Alice\n"
                                       "    2   61.01  2026-12-15T02:00:00Z      1  Bob the Builder\n"
                                       "    3  125.00  1970-01-01T00:00:00Z      3  Zoë\n");
    // 0.00 is no longer than the heading, so the column is only as wide as the word Time.
    EXPECT_EQ(formatTimesTable({{4, 0, 2, "P"}}), "Place  Time  Date                  Lives  Name\n"
                                                   "    1  0.00  1970-01-01T00:00:00Z      2  P\n");
}

TEST(TimesListing, AnswersForEveryStateOfTheFile)
{
    const test::TempDirectory temp;
    const std::filesystem::path times = temp.path() / "times.txt";
    struct Case {
        const char* what;
        std::optional<std::string> contents;  // nothing: no file
        int exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"no file", std::nullopt, 0, "No times yet.\n", ""},
        {"an empty file", "", 0, "No times yet.\n", ""},
        {"no wins", "qel-times 1\n", 0, "No times yet.\n", ""},
        {"wins", formatTimesText(kWins), 0, formatTimesTable(kWins), ""},
        {"a later version", "qel-times 2\n", 1, "", "qel: " + times.string() + " is not a times file this game can read\n"},
    };
    for (const Case& c : cases) {
        // Each case starts without a file, so one with no contents meets a missing file wherever
        // it stands in the table.
        std::filesystem::remove(times);
        if (c.contents) {
            temp.writeFile("times.txt", *c.contents);
        }
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(listTimes(temp.path(), out, err), c.exitCode) << c.what;
        EXPECT_EQ(out.str(), c.out) << c.what;
        EXPECT_EQ(err.str(), c.err) << c.what;
    }

    std::ostringstream out;
    std::ostringstream err;
    // No folder at all is a failure, unlike a folder without a file, which only means no times
    // yet.
    EXPECT_EQ(listTimes(std::nullopt, out, err), 1);
    EXPECT_EQ(err.str(), "qel: neither XDG_DATA_HOME nor HOME names a folder\n");
}

}  // namespace
}  // namespace qel
