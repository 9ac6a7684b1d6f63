// The one translation unit of the generator that holds stb_perlin's code.
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

#include "Noise.h"

#include <cassert>

namespace qel::assets {

float perlin(float x, float y, float z, int seed)
{
    // The three zeros ask for no wrapping beyond the library's own 256-unit period.
    return stb_perlin_noise3_seed(x, y, z, 0, 0, 0, seed);
}

float fractalNoise(float x, float y, float z, int octaves, float gain, int seed)
{
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave takes the next seed, so the layers do not repeat one pattern at different
        // scales.
        sum += amplitude * stb_perlin_noise3_seed(x * frequency, y * frequency, z * frequency, 0, 0, 0, seed + i);
        norm += amplitude;
        amplitude *= gain;
        frequency *= 2.0f;
    }
    // Dividing by the summed amplitudes keeps the range independent of the octave count: three
    // octaves at gain 0.5 divide by 1.75. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

float fractalNoiseWrappedX(float x, float y, float z, int period, int octaves, float gain, int seed)
{
    float sum = 0.0f, amplitude = 1.0f, norm = 0.0f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // The period grows with the frequency so that every octave repeats over the same stretch
        // of x: period 8 wraps at 8, 16, 32.
        const int wrap = period * static_cast<int>(frequency);
        assert(wrap <= 256 && "stb_perlin wraps at most every 256 units");
        sum += amplitude * stb_perlin_noise3_seed(x * frequency, y * frequency, z * frequency, wrap, 0, 0, seed + i);
        norm += amplitude;
        amplitude *= gain;
        frequency *= 2.0f;
    }
    return sum / norm;
}

}  // namespace qel::assets
