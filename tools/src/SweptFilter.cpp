/*
 * Steps the filter one sample per call, from the state the last call left.
 */
#include "SweptFilter.h"

#include "Synth.h"

#include <cmath>

namespace qel::assets {

void SweptFilter::process(double input, double cutoffHz)
{
    const double f = 2.0 * std::sin(kTau * 0.5 * cutoffHz / kSampleRate);
    low_ += f * band_;
    // Takes the new low_ but the old band_, so the order matters.
    const double high = input - low_ - damping_ * band_;
    band_ += f * high;
}

}  // namespace qel::assets
