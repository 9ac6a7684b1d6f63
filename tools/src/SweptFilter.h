// SweptFilter: the generated sounds' filter, a state-variable filter whose cutoff may change
// every sample (a roar that darkens, a wah that opens). Owns only its two state values.
#pragma once

namespace qel::assets {

// Low-pass and band-pass outputs of the same state; stable for cutoffs below about a sixth
// of the sample rate.
class SweptFilter {
public:
    // `resonance` about 0.7 is flat; larger values ring at the cutoff.
    explicit SweptFilter(double resonance) : damping_(1.0 / resonance) {}

    void process(double input, double cutoffHz);
    double low() const { return low_; }
    double band() const { return band_; }

private:
    double damping_;
    double low_ = 0.0;
    double band_ = 0.0;
};

}  // namespace qel::assets
