// Clocks: the two clocks the benchmarks read, the wall clock shared with child processes and
// this process's own processor time.
#pragma once

namespace qel::bench {

// Seconds on the clock the benchmarks share with their children (CLOCK_MONOTONIC).
double monotonicSeconds();

// Processor time this process has used so far, all its threads together (the renderer's
// too), in seconds. A busy machine disturbs it less than the wall clock.
double processorSeconds();

}  // namespace qel::bench
