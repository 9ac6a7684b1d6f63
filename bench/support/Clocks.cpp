/*
 * Turns the system's split time values into seconds as doubles: nanoseconds for the wall clock,
 * microseconds for processor time, where user and system time are added together.
 */
#include "support/Clocks.h"

#include <ctime>
#include <sys/resource.h>

namespace qel::bench {

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace qel::bench
