/*
 * Interpolates linearly between the two sorted samples around the wanted rank.
 */
#include "support/Statistics.h"

#include <algorithm>
#include <cmath>

namespace qel::bench {

double quantile(std::vector<double> samples, double q)
{
    if (samples.empty()) {
        return 0.0;
    }
    std::sort(samples.begin(), samples.end());
    // For 10, 20, 30, 40 and q 0.5 the rank is 1.5, halfway between 20 and 30, giving 25.
    const double rank = q * static_cast<double>(samples.size() - 1);
    const std::size_t below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, samples.size() - 1);
    const double share = rank - static_cast<double>(below);
    return samples[below] + share * (samples[above] - samples[below]);
}

}  // namespace qel::bench
