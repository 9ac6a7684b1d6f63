// NoiseImage: the octave sums, filled row by row into one grid allocated up front, and the
// colour pass over them.
#include "effects/NoiseImage.h"

#include <algorithm>
#include <iterator>

namespace qel {

namespace {

// Lattice cells per image side of each octave, in the order their values are summed.
constexpr double kOctaveFrequencies[] = {1, 5, 10, 20, 50, 100};
// Depth of the slice through the 3-D noise.
constexpr double kNoiseDepth = 0.1;

}  // namespace

std::vector<double> noiseImageValues(const PerlinNoise& noise)
{
    constexpr int kSize = kNoiseImageSize;
    constexpr size_t kOctaveCount = std::size(kOctaveFrequencies);
    std::vector<PerlinNoise::Columns> columns;
    columns.reserve(kOctaveCount);
    for (double frequency : kOctaveFrequencies) {
        columns.emplace_back(frequency, kSize);
    }
    std::vector<double> values(static_cast<size_t>(kSize) * kSize, 0.0);
    for (int i = 0; i < kSize; ++i) {
        double* row = values.data() + static_cast<size_t>(i) * kSize;
        const double y = i / static_cast<double>(kSize);
        for (size_t octave = 0; octave < kOctaveCount; ++octave) {
            noise.addRow(columns[octave], kOctaveFrequencies[octave] * y, kNoiseDepth, row);
        }
        for (int j = 0; j < kSize; ++j) {
            row[j] /= static_cast<double>(kOctaveCount);
        }
    }
    return values;
}

std::vector<std::uint8_t> paintNoiseImage(const std::vector<double>& values, NoiseColour low, NoiseColour high)
{
    std::vector<std::uint8_t> pixels(values.size() * 4);
    if (values.empty()) {
        return pixels;
    }
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    const double range = *highest - *lowest;
    for (size_t n = 0; n < values.size(); ++n) {
        const double t = range > 0 ? (values[n] - *lowest) / range : 0.0;
        std::uint8_t* pixel = pixels.data() + 4 * n;
        // low + t · (high − low) is exactly low at t = 0 and high at t = 1, never leaves the span
        // between them and is constant when they are equal; the equal-valued high · t + low ·
        // (1 − t) can round to just below a channel and truncate to one less.
        for (int c = 0; c < 3; ++c) {
            pixel[c] = static_cast<std::uint8_t>(low[c] + t * (high[c] - low[c]));
        }
        pixel[3] = 255;
    }
    return pixels;
}

}  // namespace qel
