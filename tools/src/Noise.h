// Noise: fractal Perlin noise (stb_perlin underneath) for rock, nebula and metal grain.
// Every function is a pure function of its arguments, so assets built from it are
// deterministic.
#pragma once

namespace qel::assets {

// Perlin noise in about [-1, 1]; seed picks one of 256 independent noise fields.
float perlin(float x, float y, float z, int seed);

// Sum of `octaves` Perlin octaves, each at twice the frequency and `gain` times the
// amplitude of the one before, normalised to about [-1, 1].
float fractalNoise(float x, float y, float z, int octaves, float gain, int seed);

// The same, periodic in x with period `period` (a power of two; period · 2^(octaves − 1)
// must not exceed 256): for textures that must tile around a tube.
float fractalNoiseWrappedX(float x, float y, float z, int period, int octaves, float gain, int seed);

}  // namespace qel::assets
