/*
 * Rounds the clock's seconds to the nearest whole millisecond, halves away from zero.
 */
#include "app/RunClock.h"

#include <cmath>

namespace qel {

std::int64_t RunClock::milliseconds() const
{
    return std::llround(seconds_ * 1000.0);
}

}  // namespace qel
