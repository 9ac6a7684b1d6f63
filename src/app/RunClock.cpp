#include "app/RunClock.h"

#include <cmath>
#include <cstdio>

namespace qel {

std::int64_t RunClock::milliseconds() const
{
    return std::llround(seconds_ * 1000.0);
}

std::string secondsText(std::int64_t milliseconds)
{
    const std::int64_t hundredths = (milliseconds + 5) / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return text;
}

}  // namespace qel
