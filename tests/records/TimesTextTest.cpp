// The times file's text: what parses as a whole and what is refused, line by line, and UTC
// dates both ways.
#include "records/TimesText.h"
#include "records/UtcDate.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

// Checks the two layers of the times file's text without touching the disk: dates to and from
// seconds, then whole files to and from lists of wins. Good input is compared in both directions,
// so that what the writer makes is what the reader takes. Bad input must give no value at all,
// which is kept apart from the empty list that an empty text gives. The file cases are built from
// this first line plus win lines, so that a refusal comes from the part a case breaks.
const std::string kHeader = "qel-times 1\n";

TEST(UtcDate, WritesAndReadsIsoDatesInUtc)
{
    // Each pair is checked both ways, so a row must be the exact and only text for its second. The
    // rows sit on the edges of the calendar: leap days, the second before 1970, and the first and
    // last years that four digits can write.
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {1797409542, "2026-12-16T08:25:42Z"},
        {951782400, "2000-02-29T00:00:00Z"},  // a leap day of a year divisible by 400
        {4107542399, "2100-02-28T23:59:59Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {253402300799, "9999-12-31T23:59:59Z"},
        {-62135596800, "0001-01-01T00:00:00Z"},
        {-30610310400, "0999-12-31T00:00:00Z"},  // four digits, where strftime writes "999"
        {-62167219200, "0000-01-01T00:00:00Z"},  // the first moment the format writes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatUtcDate(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(parseUtcDate(c.text), c.seconds) << c.text;
    }
    // Seconds beyond the four-digit years are held at the nearest end instead of giving a longer
    // year: 2 to the 60th is far past 253402300799, so it is written as that last second.
    EXPECT_EQ(formatUtcDate(1LL << 60), "9999-12-31T23:59:59Z");
    EXPECT_EQ(formatUtcDate(-(1LL << 60)), "0000-01-01T00:00:00Z");
    // The reader takes one fixed shape of twenty characters and real dates only. 2100-02-29 fails
    // because 2100 divides by 100 but not by 400. Length alone is no test: "2026-1-16T08:25:42Z "
    // also has twenty characters, its missing digit made up by a space at the end.
    for (const char* broken : {"2026-02-29T00:00:00Z", "2100-02-29T00:00:00Z", "2026-13-01T00:00:00Z",
                               "2026-00-10T00:00:00Z", "2026-04-31T00:00:00Z", "2026-12-16T24:00:00Z",
                               "2026-12-16T08:60:00Z", "2026-12-16T08:25:60Z", "2026-12-16T08:25:42",
                               "2026-12-16t08:25:42Z", "2026-12-16 08:25:42Z", "2026-12-16T08:25:42+00:00",
                               "+026-12-16T08:25:42Z", "2026-1-16T08:25:42Z ", "",
                               // what strptime would take: a day February lacks, single digits,
                               // a leading space, the second 60
                               "2026-02-30T00:00:00Z", "2026-1-6T8:25:42Z", " 2026-12-16T08:25:42Z",
                               "2026-12-16T08:25:60Z", "999-12-31T00:00:00Z", "2026-12-1 T08:25:42Z"}) {
        EXPECT_FALSE(parseUtcDate(broken).has_value()) << broken;
    }
}

TEST(TimesText, ReadsWholeFilesOfWinsBestFirst)
{
    // The two times are equal and the first win has the later date, so the reader's order check
    // must accept equal times and not look at dates. The double space in the second name shows
    // that the name is the rest of the line after the third space, kept as it stands.
    const std::vector<TimeEntry> two{{24516, 1797409542, 5, "Alice"}, {24516, 1797300000, 1, "Bob the  Builder"}};
    const std::string twoText = kHeader + "24516 2026-12-16T08:25:42Z 5 Alice\n" +
                                "24516 2026-12-15T02:00:00Z 1 Bob the  Builder\n";
    // Comparing with an empty list, not just looking for no wins, matters here: a refused text
    // gives no list and would not be equal.
    EXPECT_EQ(parseTimesText(""), std::vector<TimeEntry>());
    EXPECT_EQ(parseTimesText(kHeader), std::vector<TimeEntry>());
    EXPECT_EQ(parseTimesText(twoText), two);
    EXPECT_EQ(formatTimesText(two), twoText);
    EXPECT_EQ(formatTimesText({}), kHeader);
    EXPECT_EQ(parseTimesText(kHeader + "0 1970-01-01T00:00:00Z 3 Zoë 鳥\n"),
              (std::vector<TimeEntry>{{0, 0, 3, "Zoë 鳥"}}));
    // Nine digits are the longest time taken; the refusal cases try 1000000000, one more than this
    // value.
    EXPECT_EQ(parseTimesText(kHeader + "999999999 1970-01-01T00:00:00Z 3 P\n")->front().milliseconds, 999999999);
}

TEST(TimesText, RefusesAFileWithAnyBrokenPart)
{
    const std::string good = "24516 2026-12-16T08:25:42Z 5 Alice\n";
    // The lines are identical, so their order is fine and each parses; only their number, one over
    // the ten that are kept, can be the reason for refusing them.
    std::string eleven = kHeader;
    for (int i = 0; i < 11; ++i) {
        eleven += good;
    }
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text departs from a good file in one respect, and one such fault costs the whole file,
    // not just its line. Lives run from 1 to 5, so 0 and 6 are tried on either side. The NUL is
    // added as a single character because a string literal holding it would end there when
    // appended, and the rest of the line would be lost.
    const Case cases[] = {
        {"another first line", "name,time\n" + good},
        {"a later version", "qel-times 2\n" + good},
        {"no first line", good},
        {"a first line with a space after it", "qel-times 1 \n" + good},
        {"a last line cut short", kHeader + "24516 2026-12-16T08:25:42Z 5 Alice"},
        {"a first line cut short", "qel-times 1"},
        {"carriage returns", "qel-times 1\r\n24516 2026-12-16T08:25:42Z 5 Alice\r\n"},
        {"an empty line", kHeader + good + "\n"},
        {"a decimal time", kHeader + "24.516 2026-12-16T08:25:42Z 5 Alice\n"},
        {"a negative time", kHeader + "-24516 2026-12-16T08:25:42Z 5 Alice\n"},
        {"a signed time", kHeader + "+24516 2026-12-16T08:25:42Z 5 Alice\n"},
        {"a leading zero", kHeader + "024516 2026-12-16T08:25:42Z 5 Alice\n"},
        {"ten digits", kHeader + "1000000000 2026-12-16T08:25:42Z 5 Alice\n"},
        {"a time in hex", kHeader + "0x5FC4 2026-12-16T08:25:42Z 5 Alice\n"},
        {"no date", kHeader + "24516 5 Alice\n"},
        {"a day the month lacks", kHeader + "24516 2026-02-30T08:25:42Z 5 Alice\n"},
        {"no lives left", kHeader + "24516 2026-12-16T08:25:42Z 0 Alice\n"},
        {"six lives", kHeader + "24516 2026-12-16T08:25:42Z 6 Alice\n"},
        {"lives with a leading zero", kHeader + "24516 2026-12-16T08:25:42Z 05 Alice\n"},
        {"no name", kHeader + "24516 2026-12-16T08:25:42Z 5\n"},
        {"an empty name", kHeader + "24516 2026-12-16T08:25:42Z 5 \n"},
        {"two spaces", kHeader + "24516  2026-12-16T08:25:42Z 5 Alice\n"},
        {"a tab", kHeader + "24516\t2026-12-16T08:25:42Z 5 Alice\n"},
        {"a name with a space after it", kHeader + "24516 2026-12-16T08:25:42Z 5 Alice \n"},
        {"a name with a control character", kHeader + "24516 2026-12-16T08:25:42Z 5 Al\x1bice\n"},
        {"a name of 25 characters", kHeader + "24516 2026-12-16T08:25:42Z 5 abcdefghijklmnopqrstuvwxy\n"},
        {"a name that is not UTF-8", kHeader + "24516 2026-12-16T08:25:42Z 5 Al\xe9\n"},
        {"not best first", kHeader + "24517 2026-12-16T08:25:42Z 5 Bob\n" + good},
        {"eleven wins", eleven},
        {"a NUL byte", kHeader + "24516 2026-12-16T08:25:42Z 5 Al" + '\0' + "ice\n"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(parseTimesText(c.text).has_value()) << c.what;
    }
}

}  // namespace
}  // namespace qel
