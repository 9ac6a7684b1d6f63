/*
 * Converts the summed seconds afresh on each call; no milliseconds are stored.
 */
#include "game/RunClock.h"

#include "records/TimeEntry.h"

namespace qel {

std::int64_t RunClock::milliseconds() const
{
    return runMilliseconds(seconds_);
}

}  // namespace qel
