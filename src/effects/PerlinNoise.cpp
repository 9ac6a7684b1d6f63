// PerlinNoise: the seeded shuffle of the permutation table and the row evaluation that paints
// noise images quickly without changing a bit of the result.
#include "effects/PerlinNoise.h"

#include <climits>
#include <random>
#include <utility>

namespace qel {

namespace {

// The gradient that grad() picks for a hash, as coefficients of x, y and z: each is −1, 0 or
// 1 and exactly two are non-zero, so summing the three products (one of them a signed zero)
// rounds exactly as grad's own two-term sum does.
struct Gradient {
    double x;
    double y;
    double z;
};

constexpr std::array<Gradient, 16> kGradients = [] {
    std::array<Gradient, 16> gradients{};
    for (std::uint32_t h = 0; h < gradients.size(); ++h) {
        gradients[h] = {PerlinNoise::grad(h, 1, 0, 0), PerlinNoise::grad(h, 0, 1, 0), PerlinNoise::grad(h, 0, 0, 1)};
    }
    return gradients;
}();

constexpr std::uint32_t kMaxDraw = 4294967295u;  // largest MT19937 output

}  // namespace

PerlinNoise::PerlinNoise(unsigned seed)
{
    for (int i = 0; i < kPeriod; ++i) {
        permutation_[i] = static_cast<std::uint32_t>(i);
    }
    // Fisher–Yates from the front: position k swaps with a position j in 0 … k drawn without
    // bias, by rejecting draws from the incomplete top range of the 32-bit outputs.
    std::mt19937 generator(seed);
    for (std::uint32_t k = 1; k < kPeriod; ++k) {
        const std::uint32_t n = k + 1;
        std::uint32_t r = static_cast<std::uint32_t>(generator());
        while (!(r / n < kMaxDraw / n || kMaxDraw % n == n - 1)) {
            r = static_cast<std::uint32_t>(generator());
        }
        const std::uint32_t j = r % n;
        if (j != k) {
            std::swap(permutation_[k], permutation_[j]);
        }
    }
    for (int i = 0; i < kPeriod; ++i) {
        permutation_[kPeriod + i] = permutation_[i];
    }
}

PerlinNoise::Columns::Columns(double frequency, int count) : cell_(count), offset_(count), fade_(count)
{
    for (int j = 0; j < count; ++j) {
        const double x = frequency * (j / static_cast<double>(count));
        const double floor = floorOf(x);
        cell_[j] = static_cast<int>(floor);
        offset_[j] = x - floor;
        fade_[j] = fade(offset_[j]);
    }
}

// Along a row y and z are fixed, so each of a cell's eight corner gradients splits into a part
// fixed for the cell (its y and z terms) and its x term. The corners are numbered by their
// offsets: bit 0 for x + 1, bit 1 for y + 1, bit 2 for z + 1, as in noise().
void PerlinNoise::addRow(const Columns& columns, double y, double z, double* sums) const
{
    const std::uint32_t* p = permutation_.data();
    const double fy = floorOf(y);
    const double fz = floorOf(z);
    const std::uint32_t Y = static_cast<std::uint32_t>(static_cast<int>(fy)) & 255;
    const std::uint32_t Z = static_cast<std::uint32_t>(static_cast<int>(fz)) & 255;
    y -= fy;
    z -= fz;
    const double v = fade(y);
    const double w = fade(z);
    const double cornerY[2] = {y, y - 1};
    const double cornerZ[2] = {z, z - 1};

    const int* cells = columns.cell_.data();
    const double* offsets = columns.offset_.data();
    const double* fades = columns.fade_.data();
    int cell = INT_MIN;
    double fixedPart[8] = {};
    double xCoefficient[8] = {};
    for (int j = 0, count = columns.count(); j < count; ++j) {
        if (cells[j] != cell) {
            cell = cells[j];
            const std::uint32_t X = static_cast<std::uint32_t>(cell) & 255;
            const std::uint32_t A = p[X] + Y;
            const std::uint32_t B = p[X + 1] + Y;
            const std::uint32_t corner[4] = {p[A] + Z, p[B] + Z, p[A + 1] + Z, p[B + 1] + Z};
            for (int k = 0; k < 8; ++k) {
                const Gradient& g = kGradients[p[corner[k & 3] + (k >> 2)] & 15];
                fixedPart[k] = g.y * cornerY[(k >> 1) & 1] + g.z * cornerZ[k >> 2];
                xCoefficient[k] = g.x;
            }
        }
        const double x = offsets[j];
        const double x1 = x - 1;
        const double u = fades[j];
        const double res = lerp(
            w,
            lerp(v, lerp(u, fixedPart[0] + xCoefficient[0] * x, fixedPart[1] + xCoefficient[1] * x1),
                 lerp(u, fixedPart[2] + xCoefficient[2] * x, fixedPart[3] + xCoefficient[3] * x1)),
            lerp(v, lerp(u, fixedPart[4] + xCoefficient[4] * x, fixedPart[5] + xCoefficient[5] * x1),
                 lerp(u, fixedPart[6] + xCoefficient[6] * x, fixedPart[7] + xCoefficient[7] * x1)));
        sums[j] += (res + 1) * 0.5;
    }
}

}  // namespace qel
