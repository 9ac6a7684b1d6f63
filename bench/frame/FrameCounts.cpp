#include "frame/FrameCounts.h"

#include "app/Game.h"
#include "counter/GlCallCounts.h"
#include "support/BenchGame.h"
#include "support/Clocks.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qel::bench {

namespace {

// Frames before the hit: the driver builds its shader variants on first use.
constexpr int kWarmUpFrames = 60;
// The burst's sparks live up to 3 s.
constexpr double kBurstSeconds = 3.0;

// The counter's functions, found in the process when the counter is preloaded.
struct Counter {
    QelGlCounterReset reset = nullptr;
    QelGlCounterRead read = nullptr;
    QelGlCounterSampleDraws sampleDraws = nullptr;
    QelGlCounterReadSamples readSamples = nullptr;

    bool found() const { return reset && read && sampleDraws && readSamples; }
};

Counter findCounter()
{
    Counter c;
    c.reset = reinterpret_cast<QelGlCounterReset>(dlsym(RTLD_DEFAULT, "qelGlCounterReset"));
    c.read = reinterpret_cast<QelGlCounterRead>(dlsym(RTLD_DEFAULT, "qelGlCounterRead"));
    c.sampleDraws = reinterpret_cast<QelGlCounterSampleDraws>(dlsym(RTLD_DEFAULT, "qelGlCounterSampleDraws"));
    c.readSamples = reinterpret_cast<QelGlCounterReadSamples>(dlsym(RTLD_DEFAULT, "qelGlCounterReadSamples"));
    return c;
}

// Per-frame counts of a run of frames and how long it took. The draws of single frames too: a
// meteor that drifts into or out of view adds or takes its two draws (mesh and outline).
struct Run {
    QelGlCounts counts{};
    int frames = 0;
    double seconds = 0.0;
    std::uint64_t fewestDraws = UINT64_MAX;
    std::uint64_t mostDraws = 0;
};

// Frames, counted, until `seconds` have passed and at least `frames` were run.
Run countRun(const Counter& counter, Game& game, double seconds, int frames = 1)
{
    Run run;
    counter.reset();
    const double start = monotonicSeconds();
    do {
        const std::uint64_t drawsBefore = run.counts.draws;
        game.runFrame();
        counter.read(&run.counts);
        run.fewestDraws = std::min(run.fewestDraws, run.counts.draws - drawsBefore);
        run.mostDraws = std::max(run.mostDraws, run.counts.draws - drawsBefore);
        ++run.frames;
        run.seconds = monotonicSeconds() - start;
    } while (run.seconds < seconds || run.frames < frames);
    return run;
}

void printRun(const std::string& view, const char* when, const Run& run)
{
    const double n = run.frames;
    const QelGlCounts& c = run.counts;
    std::printf("| %s | %s | %d | %.1f | %.1f | %llu-%llu | %.2f | %.2f | %.2f | %.2f | %.1f | %.0f |\n", view.c_str(),
                when, run.frames, c.calls / n, c.draws / n, static_cast<unsigned long long>(run.fewestDraws),
                static_cast<unsigned long long>(run.mostDraws), c.dispatches / n, c.stateQueries / n,
                c.mapsAndReads / n, c.textureUploads / n, c.textureUploads / run.seconds, c.bytesUploaded / n);
}

// The ship and the meteor and tube meshes, by vertex array, for naming the passes.
struct MeshNames {
    std::map<GLuint, std::string> byVertexArray;

    explicit MeshNames(Level& level)
    {
        byVertexArray[level.tunnel->getMesh().getVertexArray()] = "tube";
        byVertexArray[level.ship->getMesh().getVertexArray()] = "ship";
        for (const auto& meteor : level.meteors) {
            byVertexArray[meteor->getMesh().getVertexArray()] = "meteors";
        }
    }
    std::string of(GLuint vertexArray) const
    {
        const auto found = byVertexArray.find(vertexArray);
        return found != byVertexArray.end() ? found->second : "";
    }
};

// The pass a draw belongs to, from its program and vertex array. The sky box's program is the
// only one of a playing frame not named here; a ghost is drawn as the ship is, and booked with it.
std::string passOf(BenchGame& bench, const MeshNames& meshes, const QelGlSamples& draw)
{
    Level& level = bench.level();
    const std::string mesh = meshes.of(draw.vertexArray);
    if (draw.program == level.celShader->getProgram()) {
        return mesh + " outline";
    }
    if (draw.program == level.normalTextureShader->getProgram()) {
        return mesh == "ship" && bench.game().getRecords().ghost() ? "ship and its ghost" : mesh;
    }
    if (draw.program == level.textureShader->getProgram()) {
        return mesh == "tube" ? mesh : "billboard (ball and screens)";
    }
    if (draw.program == level.particleDrawProgram.getProgram()) {
        return "particle bursts";
    }
    if (draw.program == level.textShader.getProgram()) {
        return "HUD text";
    }
    return "sky box";
}

// One frame with every draw's samples measured, summed by pass in the order first drawn.
void printSamples(const Counter& counter, BenchGame& bench, const std::string& view, const char* when)
{
    counter.reset();
    counter.sampleDraws(1);
    bench.game().runFrame();
    counter.sampleDraws(0);
    std::vector<QelGlSamples> draws(counter.readSamples(nullptr, 0));
    counter.readSamples(draws.data(), static_cast<std::uint32_t>(draws.size()));

    const MeshNames meshes(bench.level());
    std::vector<std::pair<std::string, std::uint64_t>> passes;
    std::uint64_t total = 0;
    for (const QelGlSamples& draw : draws) {
        const std::string pass = passOf(bench, meshes, draw);
        auto found = passes.begin();
        while (found != passes.end() && found->first != pass) {
            ++found;
        }
        if (found == passes.end()) {
            found = passes.insert(passes.end(), {pass, 0});
        }
        found->second += draw.samples;
        total += draw.samples;
    }
    const double pixels = static_cast<double>(bench.settings().width) * bench.settings().height;
    for (const auto& [pass, samples] : passes) {
        std::printf("| %s | %s | %s | %llu | %.3f |\n", view.c_str(), when, pass.c_str(),
                    static_cast<unsigned long long>(samples), samples / pixels);
    }
    std::printf("| %s | %s | all | %llu | %.3f |\n", view.c_str(), when, static_cast<unsigned long long>(total),
                total / pixels);
}

}  // namespace

int countFrames(const FrameView& view, int steadyFrames, bool ghostShown)
{
    const Counter counter = findCounter();
    if (!counter.found()) {
        std::fprintf(stderr, "frame benchmark: counts need libqel-gl-counter.so preloaded (LD_PRELOAD)\n");
        return 2;
    }
    BenchGame bench(ghostShown ? std::optional<Ghost>(parkedGhost(view)) : std::nullopt);
    if (ghostShown && !bench.game().getRecords().ghost()) {
        std::fprintf(stderr, "frame benchmark: the game loaded no ghost\n");
        return 1;
    }
    const std::string name = std::string(view.name) + (ghostShown ? ", ghost shown" : "");
    view.place(bench.game());
    for (int i = 0; i < kWarmUpFrames; ++i) {
        bench.game().runFrame();
    }
    printSamples(counter, bench, name, "every meteor");
    if (!hitMeteorInView(bench)) {
        std::fprintf(stderr, "frame benchmark: no meteor in view to hit\n");
        return 1;
    }
    const Run burst = countRun(counter, bench.game(), kBurstSeconds);
    countRun(counter, bench.game(), kSparksGoneSeconds - kBurstSeconds);
    const Run steady = countRun(counter, bench.game(), 0.0, steadyFrames);
    printRun(name, "burst alive (first 3 s after the hit)", burst);
    printRun(name, "steady (sparks gone)", steady);
    printSamples(counter, bench, name, "steady, one meteor hit");
    return 0;
}

}  // namespace qel::bench
