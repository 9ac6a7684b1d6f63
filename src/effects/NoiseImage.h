// NoiseImage: the picture on the video billboard's ball: six equal octaves of Perlin noise,
// stretched between their lowest and highest value and blended from one colour to another.
// Plain functions without GL; the noise texture uploads what they paint.
#pragma once

#include "effects/PerlinNoise.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qel {

// Side of the noise image in pixels.
inline constexpr int kNoiseImageSize = 512;

// An 8-bit red, green, blue colour.
using NoiseColour = std::array<std::uint8_t, 3>;

// The noise of every pixel, row-major, row 0 first: for row i and column j, at x = j / size and
// y = i / size, the mean of noise(f·x, f·y, 0.1) over the frequencies f = 1, 5, 10, 20, 50, 100
// (lattice cells per image side), summed in that order.
std::vector<double> noiseImageValues(const PerlinNoise& noise);

// RGBA pixels, one per value and in the same order. With t the value's place between the lowest
// and the highest value (0 … 1), each channel is truncate(low + t · (high − low)): the lowest
// value gets `low` exactly, the highest `high`, every channel stays between the two and equal
// colours give a uniform image. Alpha is 255. Values that are all equal get `low`.
std::vector<std::uint8_t> paintNoiseImage(const std::vector<double>& values, NoiseColour low, NoiseColour high);

}  // namespace qel
