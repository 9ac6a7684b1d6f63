// PerlinNoise: Ken Perlin's improved noise on a permutation table shuffled from a seed, the
// same table for the same seed on every platform. Plain value type; owns only its table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qel {

class PerlinNoise {
public:
    // Size of the permutation; the table holds it twice so that lookups never wrap.
    static constexpr int kPeriod = 256;

    // Shuffles 0 … 255 with an MT19937 seeded with `seed` and a rejection rule of its own
    // rather than the standard library's distributions, whose draws differ between libraries.
    explicit PerlinNoise(unsigned seed);

    // Noise at a point, in [0, 1]; 0.5 at every lattice point (all three coordinates whole).
    double noise(double x, double y, double z) const;

    // The x side of a row of samples at x_j = frequency · (j / count) for j = 0 … count − 1
    // (an image `count` pixels wide with `frequency` lattice cells per side): each sample's
    // lattice cell, its offset in the cell and that offset's fade, worked out once for every
    // row of the image.
    class Columns {
    public:
        Columns(double frequency, int count);
        int count() const { return static_cast<int>(cell_.size()); }

    private:
        friend class PerlinNoise;
        std::vector<int> cell_;
        std::vector<double> offset_;
        std::vector<double> fade_;
    };

    // Adds noise(x_j, y, z) to sums[j] for every column j: one row of an image. Gives bit for
    // bit what noise() gives, but hashes each lattice cell once per row.
    void addRow(const Columns& columns, double y, double z, double* sums) const;

    const std::array<std::uint32_t, 2 * kPeriod>& permutation() const { return permutation_; }

    // The pieces of the reference algorithm, shared with addRow. floorOf is std::floor for
    // coordinates within int range (the only ones the algorithm takes: it turns floors into
    // ints), without the library call that std::floor is on plain x86-64.
    static constexpr double floorOf(double t)
    {
        const int truncated = static_cast<int>(t);
        return truncated > t ? truncated - 1 : truncated;
    }
    static constexpr double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static constexpr double lerp(double t, double a, double b) { return a + t * (b - a); }
    static constexpr double grad(std::uint32_t hash, double x, double y, double z)
    {
        const std::uint32_t h = hash & 15;
        const double a = h < 8 ? x : y;
        const double b = h < 4 ? y : (h == 12 || h == 14 ? x : z);
        return ((h & 1) == 0 ? a : -a) + ((h & 2) == 0 ? b : -b);
    }

private:
    std::array<std::uint32_t, 2 * kPeriod> permutation_;
};

inline double PerlinNoise::noise(double x, double y, double z) const
{
    const std::uint32_t* p = permutation_.data();
    const double fx = floorOf(x);
    const double fy = floorOf(y);
    const double fz = floorOf(z);
    const std::uint32_t X = static_cast<std::uint32_t>(static_cast<int>(fx)) & 255;
    const std::uint32_t Y = static_cast<std::uint32_t>(static_cast<int>(fy)) & 255;
    const std::uint32_t Z = static_cast<std::uint32_t>(static_cast<int>(fz)) & 255;
    x -= fx;
    y -= fy;
    z -= fz;
    const double u = fade(x);
    const double v = fade(y);
    const double w = fade(z);
    const std::uint32_t A = p[X] + Y;
    const std::uint32_t AA = p[A] + Z;
    const std::uint32_t AB = p[A + 1] + Z;
    const std::uint32_t B = p[X + 1] + Y;
    const std::uint32_t BA = p[B] + Z;
    const std::uint32_t BB = p[B + 1] + Z;
    const double res =
        lerp(w,
             lerp(v, lerp(u, grad(p[AA], x, y, z), grad(p[BA], x - 1, y, z)),
                  lerp(u, grad(p[AB], x, y - 1, z), grad(p[BB], x - 1, y - 1, z))),
             lerp(v, lerp(u, grad(p[AA + 1], x, y, z - 1), grad(p[BA + 1], x - 1, y, z - 1)),
                  lerp(u, grad(p[AB + 1], x, y - 1, z - 1), grad(p[BB + 1], x - 1, y - 1, z - 1))));
    return (res + 1) * 0.5;
}

}  // namespace qel
