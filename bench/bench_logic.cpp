// The game's logic per frame without GL (physics step, node updates with the ship's controller
// move, culling, and all three together), on the real level: 480 frames of 1/60 s from the
// start, the pulled ship flying 40 units into the tube, touching and sliding along meteors.
#include "support/BenchGame.h"

#include <benchmark/benchmark.h>

namespace qel {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFrames = 480;
constexpr int kRuns = 5;

// The pulling force: forward, nothing else held.
InputState pulled()
{
    InputState input;
    input.forward = true;
    return input;
}

void updateNodes(Level& level)
{
    for (const auto& node : level.sceneNodes) {
        node->update(kFrameSeconds, pulled());
    }
}

int cullNodes(Level& level)
{
    level.frustum->update(level.camera->getViewProjectionMatrix());
    int visible = 0;
    for (const auto& node : level.sceneNodes) {
        visible += level.frustum->sphereInFrustum(node->getWorldPosition(), node->getRadius()) ? 1 : 0;
    }
    return visible;
}

// Each benchmark plays the same frames; `timed` says which of the frame's parts are counted.
struct FrameParts {
    bool step;
    bool updates;
    bool shipOnly;  // of the updates, only the ship's (its controller move)
    bool culling;
};

void playFrames(benchmark::State& state, FrameParts timed)
{
    bench::BenchGame game;
    Level& level = game.level();
    for (auto _ : state) {
        if (!timed.step) {
            state.PauseTiming();
        }
        game.physics().step();
        if (!timed.step) {
            state.ResumeTiming();
        }
        if (timed.shipOnly) {
            level.ship->update(kFrameSeconds, pulled());
        } else if (timed.updates) {
            updateNodes(level);
        } else {
            state.PauseTiming();
            updateNodes(level);
            state.ResumeTiming();
        }
        if (timed.culling) {
            benchmark::DoNotOptimize(cullNodes(level));
        }
    }
}

// What one frame of the game does besides drawing: the step, the updates and the culling.
void frameLogic(benchmark::State& state)
{
    playFrames(state, {true, true, false, true});
}
void physicsStep(benchmark::State& state)
{
    playFrames(state, {true, false, false, false});
}
void nodeUpdates(benchmark::State& state)
{
    playFrames(state, {false, true, false, false});
}
// The ship's update alone (the other nodes are not updated): its controller move.
void shipMove(benchmark::State& state)
{
    playFrames(state, {false, false, true, false});
}
void culling(benchmark::State& state)
{
    playFrames(state, {false, false, false, true});
}

#define QEL_FRAME_BENCHMARK(name) \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(kRuns)->ReportAggregatesOnly(true)
QEL_FRAME_BENCHMARK(frameLogic);
QEL_FRAME_BENCHMARK(physicsStep);
QEL_FRAME_BENCHMARK(nodeUpdates);
QEL_FRAME_BENCHMARK(shipMove);
QEL_FRAME_BENCHMARK(culling);

}  // namespace
}  // namespace qel
