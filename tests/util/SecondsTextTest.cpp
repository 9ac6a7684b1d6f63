// Times as people read them: two decimals, rounded to the nearest hundredth, the same on the
// clock, the end screens and the table of best times.
#include "util/SecondsText.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(SecondsText, RoundsToTheNearestHundredthWithTwoDecimals)
{
    struct Case {
        std::int64_t milliseconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.00"},       {4, "0.00"},           {5, "0.01"},         {95, "0.10"},
        {21305, "21.31"},  {59995, "60.00"},      {100000, "100.00"},  {999999999, "1000000.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(secondsText(c.milliseconds), c.text) << c.milliseconds;
    }
}

}  // namespace
}  // namespace qel
