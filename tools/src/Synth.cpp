/*
 * Envelope gains, loop making and level changes for sample lists. attack and decay give the gain
 * at one time t, while fadeOut and normalise change the samples in place.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace qel::assets {

int sampleCount(double seconds)
{
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

double attack(double t, double seconds)
{
    return std::min(1.0, t / seconds);
}

double decay(double t, double seconds)
{
    return std::exp(-t / seconds);
}

// Needs fadeLength no longer than loopLength, and at least loopLength + fadeLength rendered
// samples.
Samples makeLoop(const Samples& rendered, int loopLength, int fadeLength)
{
    Samples loop(rendered.begin(), rendered.begin() + loopLength);
    for (int i = 0; i < fadeLength; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fadeLength);
        // At i = 0 the weight is 0, so the loop opens with rendered[loopLength], the sample that
        // follows its last one.
        loop[i] = w * rendered[i] + (1.0f - w) * rendered[loopLength + i];
    }
    return loop;
}

void fadeOut(Samples& samples, double seconds)
{
    const int length = std::min(sampleCount(seconds), static_cast<int>(samples.size()));
    const std::size_t first = samples.size() - static_cast<std::size_t>(length);
    for (int i = 0; i < length; ++i) {
        // For length 4, w runs 0.75, 0.5, 0.25, 0.
        const double w = 1.0 - static_cast<double>(i + 1) / length;
        samples[first + i] = static_cast<float>(samples[first + i] * w * w);
    }
}

void normalise(Samples& samples, float peak)
{
    float largest = 0.0f;
    for (float s : samples) {
        largest = std::max(largest, std::abs(s));
    }
    // Silence stays as it is, since scaling it would divide by zero.
    if (largest > 0.0f) {
        for (float& s : samples) {
            s *= peak / largest;
        }
    }
}

}  // namespace qel::assets
