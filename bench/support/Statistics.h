// Statistics: the figures the benchmark reports quote from a series of timings.
#pragma once

#include <vector>

namespace qel::bench {

// The value below which a share `q` (0 … 1) of the samples lie, interpolating between the two
// nearest ranks; 0 for no samples.
double quantile(std::vector<double> samples, double q);

inline double median(const std::vector<double>& samples)
{
    return quantile(samples, 0.5);
}

}  // namespace qel::bench
