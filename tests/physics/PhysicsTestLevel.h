// PhysicsTestLevel: the game's level rebuilt on the physics layer alone, without a window:
// the tube from the game's own cylinder triangles, the goal, meteors and the ship's box, placed
// and named as the game does. Shared by the physics tests and the physics benchmark.
#pragma once

#include "physics/BoxController.h"
#include "physics/Cooking.h"
#include "physics/Physics.h"
#include "physics/PhysicsScene.h"
#include "scene/ContactReportCallback.h"
#include "scene/LevelLayout.h"
#include "scene/RunTally.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qel::test {

// A lumpy rock of roughly `radius` as a latitude/longitude grid of points (poles included),
// like a meteor model's vertices.
std::vector<glm::vec3> rockPoints(int longitudes, int latitudes, float radius);

// The ship's start and box, as the game creates them.
inline constexpr glm::dvec3 kShipStart{::qel::kShipStart};
BoxControllerDesc shipDesc(const glm::dvec3& position, ControllerHitReport* report);

// Records every report (names as strings, "" for none) and passes it on to the game's report
// object, attached to a run's tally of its own.
class RecordingReports : public SimulationEventCallback, public ControllerHitReport {
public:
    RecordingReports() { game.attach(&tally); }
    RecordingReports(const RecordingReports&) = delete;
    RecordingReports& operator=(const RecordingReports&) = delete;

    void onTrigger(const std::vector<TriggerPair>& pairs) override;
    void onShapeHit(const ControllerShapeHit& hit) override;

    std::vector<std::pair<std::string, TriggerStatus>> triggers;  // the other body's name
    std::vector<std::string> hits;
    std::vector<glm::vec3> hitDirections;  // each hit's direction, in the order of `hits`
    RunTally tally;  // what the game's report counted
    ContactReportCallback game;
};

class PhysicsTestLevel {
public:
    explicit PhysicsTestLevel(SimulationEventCallback* events = nullptr);

    // The 64-segment tube of radius 2 and length 100 along Z, named "Tunnel".
    RigidBody* addTunnel();
    // The goal: the half-space z < -50.
    RigidBody* addGoal();
    // A meteor made from the shared rock hull.
    RigidBody* addMeteor(const char* name, const glm::vec3& position, const glm::vec3& velocity = glm::vec3(0.0f));
    void addGameMeteors();
    // The ship's controller, its body named "Spaceship".
    BoxController* addShip(const glm::dvec3& position, ControllerHitReport* report = nullptr);

    Physics physics;
    std::unique_ptr<Cooking> cooking;
    PhysicsScene scene;
    std::shared_ptr<ConvexHull> rockHull;
};

}  // namespace qel::test
