// Where a win goes in the best times: faster first, of equal times the older first, ten at most,
// and what the win screen is told.
#include "records/TimesRanking.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Wins named by their time in seconds ("2.5" took 2500 ms, "1 again" 1000 ms), so that a list
// reads as its order.
TimeEntry winOf(const std::string& name)
{
    return {static_cast<std::int64_t>(std::stod(name) * 1000), 0, 5, name};
}

std::vector<TimeEntry> winsOf(const std::vector<std::string>& names)
{
    std::vector<TimeEntry> entries;
    for (const std::string& name : names) {
        entries.push_back(winOf(name));
    }
    return entries;
}

std::vector<std::string> namesOf(const std::vector<TimeEntry>& entries)
{
    std::vector<std::string> names;
    for (const TimeEntry& entry : entries) {
        names.push_back(entry.playerName);
    }
    return names;
}

TEST(TimesRanking, PlacesAWinFasterFirstAndCutsAtTen)
{
    const std::vector<std::string> ten{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::string win;
        std::optional<int> place;
        std::optional<std::int64_t> previousBest;
        bool newBest;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"the first win", {}, "5", 1, std::nullopt, true, {"5"}},
        {"in the middle", {"1", "2", "3"}, "2.5", 3, 1000, false, {"1", "2", "2.5", "3"}},
        {"a new best", {"1", "2"}, "0.5", 1, 1000, true, {"0.5", "1", "2"}},
        {"as fast as the best: the older stays first", {"1", "2"}, "1 again", 2, 1000, false, {"1", "1 again", "2"}},
        {"last of a short list", {"1", "2"}, "3", 3, 1000, false, {"1", "2", "3"}},
        {"tenth, cutting the old tenth", ten, "9.5", 10, 1000, false,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "9.5"}},
        {"a new best in a full list", ten, "0.5", 1, 1000, true, {"0.5", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"as slow as the tenth: off the end", ten, "10 again", std::nullopt, 1000, false, ten},
        {"slower than the tenth: off the end", ten, "11", std::nullopt, 1000, false, ten},
    };
    for (const Case& c : cases) {
        std::vector<TimeEntry> entries = winsOf(c.before);
        const WinPlacing placing = placeWin(entries, winOf(c.win));
        EXPECT_EQ(placing.place, c.place) << c.what;
        EXPECT_EQ(placing.previousBest, c.previousBest) << c.what;
        EXPECT_EQ(placing.newBest, c.newBest) << c.what;
        EXPECT_EQ(namesOf(entries), c.after) << c.what;
    }
}

}  // namespace
}  // namespace qel
