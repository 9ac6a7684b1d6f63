// The billboard's noise texture on the CPU: the 1.57 million noise evaluations (512 x 512
// pixels, six octaves) and the colour pass over them.
#include "effects/NoiseImage.h"

#include <benchmark/benchmark.h>

namespace qel {
namespace {

constexpr unsigned kSeed = 237;

void noiseValues(benchmark::State& state)
{
    const PerlinNoise noise(kSeed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(noiseImageValues(noise).data());
    }
    state.SetItemsProcessed(state.iterations() * kNoiseImageSize * kNoiseImageSize * 6);
}
BENCHMARK(noiseValues)->Unit(benchmark::kMillisecond);

void paintColours(benchmark::State& state)
{
    const std::vector<double> values = noiseImageValues(PerlinNoise(kSeed));
    for (auto _ : state) {
        benchmark::DoNotOptimize(paintNoiseImage(values, {10, 20, 30}, {200, 150, 100}).data());
    }
}
BENCHMARK(paintColours)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qel
