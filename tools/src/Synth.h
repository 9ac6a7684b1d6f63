// Synth: the building blocks of the generated sounds: the sample rate, envelopes, loop making
// and levels. Every function is pure, so a sound built from them is the same on every run.
#pragma once

#include <vector>

namespace qel::assets {

constexpr int kSampleRate = 44100;
constexpr double kTau = 6.283185307179586;

// One channel of samples in [-1, 1] at kSampleRate.
using Samples = std::vector<float>;

// The number of samples in `seconds`.
int sampleCount(double seconds);

// Rises linearly from 0 to 1 over `seconds`, then stays at 1.
double attack(double t, double seconds);

// exp(-t / seconds): the usual dying away of a struck or burst sound.
double decay(double t, double seconds);

// Makes a seamless loop of `loopLength` samples from a sound rendered `fadeLength` samples
// longer: its first `fadeLength` samples cross-fade from the rendered tail, which continues
// where the loop's last sample left off.
Samples makeLoop(const Samples& rendered, int loopLength, int fadeLength);

// Fades the last `seconds` of a one-shot sound down to exact silence.
void fadeOut(Samples& samples, double seconds);

// Scales the samples so that the largest magnitude is `peak`.
void normalise(Samples& samples, float peak);

}  // namespace qel::assets
