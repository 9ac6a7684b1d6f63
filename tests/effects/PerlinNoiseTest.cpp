// PerlinNoise: the seeded table is the same everywhere, the noise is the reference algorithm
// (golden values from an independent implementation), and row evaluation matches it bit for bit.
#include "effects/PerlinNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace qel {
namespace {

TEST(PerlinNoise, Seed237GivesTheSameTableEverywhere)
{
    const PerlinNoise noise(237);
    const auto& table = noise.permutation();

    std::vector<std::uint32_t> firstHalf(table.begin(), table.begin() + PerlinNoise::kPeriod);
    const std::vector<std::uint32_t> secondHalf(table.begin() + PerlinNoise::kPeriod, table.end());
    EXPECT_EQ(secondHalf, firstHalf);

    // Worked out by a separate MT19937 and shuffle written from the description, not from this code.
    const std::vector<std::uint32_t> golden{75, 80, 159, 188, 192, 195, 136, 62, 197, 141, 130, 95, 49, 162, 46, 161};
    EXPECT_EQ(std::vector<std::uint32_t>(table.begin(), table.begin() + golden.size()), golden);
    const std::vector<std::uint32_t> goldenEnd{117, 25, 69, 255, 126, 145, 110, 107};
    EXPECT_EQ(std::vector<std::uint32_t>(table.begin() + PerlinNoise::kPeriod - goldenEnd.size(),
                                         table.begin() + PerlinNoise::kPeriod),
              goldenEnd);

    std::sort(firstHalf.begin(), firstHalf.end());
    std::vector<std::uint32_t> identity(PerlinNoise::kPeriod);
    std::iota(identity.begin(), identity.end(), 0u);
    EXPECT_EQ(firstHalf, identity) << "not a permutation of 0 ... 255";

    EXPECT_EQ(PerlinNoise(237).permutation(), table);
    EXPECT_NE(PerlinNoise(238).permutation(), table);
}

TEST(PerlinNoise, GivesTheReferenceValues)
{
    const PerlinNoise noise(237);
    struct Point {
        double x, y, z;
        double expected;
    };
    // Lattice points give 0.5 whatever their cell (negative, past the table's period); the
    // others come from a separate implementation of Ken Perlin's reference on the same table.
    const Point points[] = {
        {0, 0, 0, 0.5},
        {3, 7, 1, 0.5},
        {-5, 2, -1, 0.5},
        {300, 255, 256, 0.5},
        {0.5, 0.25, 0.1, 0.59026359375},
        {3.7, 12.2, 0.1, 0.326000135490663},
        {-1.3, 7.9, -2.6, 0.5863474689420798},
        {123.456, 300.25, 0.75, 0.6203962163476793},
    };
    for (const Point& p : points) {
        EXPECT_EQ(noise.noise(p.x, p.y, p.z), p.expected) << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST(PerlinNoise, StaysWithinZeroAndOne)
{
    const PerlinNoise noise(237);
    double lowest = 1.0;
    double highest = 0.0;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            for (double z : {-3.3, 0.1, 0.5, 7.9}) {
                const double value = noise.noise(i * 0.173 - 11.0, j * 0.291 - 20.0, z);
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
        }
    }
    EXPECT_GE(lowest, 0.0);
    EXPECT_LE(highest, 1.0);
    // And it is not flat: the sweep reaches well away from the middle on both sides.
    EXPECT_LT(lowest, 0.25);
    EXPECT_GT(highest, 0.75);
}

TEST(PerlinNoise, RowsMatchPointEvaluationBitForBit)
{
    const PerlinNoise noise(237);
    constexpr int kCount = 512;
    for (double frequency : {1.0, 5.0, 10.0, 20.0, 50.0, 100.0, 3.7, -6.1, 700.0}) {
        const PerlinNoise::Columns columns(frequency, kCount);
        for (double y : {0.0, 0.37, 4.999, 63.5, -2.25, 411.1}) {
            for (double z : {0.1, -2.5}) {
                std::vector<double> sums(kCount, 0.25);
                noise.addRow(columns, y, z, sums.data());
                int mismatches = 0;
                for (int j = 0; j < kCount; ++j) {
                    const double expected = 0.25 + noise.noise(frequency * (j / static_cast<double>(kCount)), y, z);
                    mismatches += sums[j] != expected;
                }
                EXPECT_EQ(mismatches, 0) << "frequency " << frequency << ", y " << y << ", z " << z;
            }
        }
    }
}

}  // namespace
}  // namespace qel
