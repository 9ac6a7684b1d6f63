// Physics costs per frame: one simulation step of the whole level (twenty meteor hulls, the
// tube, the goal and the ship), the ship's controller move in open flight and pressing the
// wall, and cooking one meteor hull at start-up.
#include "PhysicsTestLevel.h"

#include <benchmark/benchmark.h>

namespace qel {
namespace {

// The level as the game sets it up, with meteor hulls at the vertex limit.
struct FullLevel {
    explicit FullLevel(const glm::dvec3& shipStart = test::kShipStart)
    {
        level.rockHull = level.cooking->cookConvexHull(test::rockPoints(48, 32, 0.4f));
        level.addTunnel();
        level.addGameMeteors();
        level.addGoal();
        ship = level.addShip(shipStart, &reports);
    }

    test::RecordingReports reports;
    test::PhysicsTestLevel level{&reports};
    BoxController* ship = nullptr;
};

void stepFullLevel(benchmark::State& state)
{
    FullLevel full;
    for (auto _ : state) {
        full.level.scene.step();
    }
    state.counters["hullVertices"] = full.level.rockHull->getVertexCount();
}
BENCHMARK(stepFullLevel)->Unit(benchmark::kMillisecond);

// One game frame's physics: the pulled ship's move, then the step. The ship flies the first
// 40 units of the tube, past meteors, and starts again.
void flyFrame(benchmark::State& state)
{
    FullLevel full;
    int frame = 0;
    for (auto _ : state) {
        full.ship->move({0.0f, 0.0f, -5.0f / 60.0f}, 0.0f, 1.0f / 60.0f);
        full.level.scene.step();
        if (++frame == 480) {
            state.PauseTiming();
            full.ship->move({0.0f, 0.0f, static_cast<float>(test::kShipStart.z - full.ship->getPosition().z)}, 0.0f, 0.0f);
            frame = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(flyFrame)->Unit(benchmark::kMillisecond);

void moveInOpenFlight(benchmark::State& state)
{
    FullLevel full;
    float direction = -1.0f;
    for (auto _ : state) {
        full.ship->move({0.0f, 0.0f, direction * 0.05f}, 0.0f, 1.0f / 60.0f);
        direction = -direction;
    }
}
BENCHMARK(moveInOpenFlight)->Unit(benchmark::kMicrosecond);

void movePressingTheWall(benchmark::State& state)
{
    FullLevel full({0.0, 0.0, 30.5});  // in the tube, between two meteors
    full.ship->move({5.0f, 0.0f, 0.0f}, 0.0f, 1.0f / 60.0f);  // against the wall
    for (auto _ : state) {
        full.ship->move({0.05f, 0.0f, -0.01f}, 0.0f, 1.0f / 60.0f);
        full.ship->move({0.05f, 0.0f, 0.01f}, 0.0f, 1.0f / 60.0f);
    }
    state.SetItemsProcessed(2 * state.iterations());
    state.counters["hits"] = static_cast<double>(full.reports.hits.size());
}
BENCHMARK(movePressingTheWall)->Unit(benchmark::kMicrosecond);

void cookMeteorHull(benchmark::State& state)
{
    const auto cooking = Cooking::create();
    const std::vector<glm::vec3> points = test::rockPoints(24, 16, 0.4f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cooking->cookConvexHull(points));
    }
}
BENCHMARK(cookMeteorHull)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qel
