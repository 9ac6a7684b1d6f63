// LevelLayout: where the objects of the game's one level stand, and the ship's box. The game's
// set-up builds the level from it; the physics tests and benchmarks rebuild it without a window.
#pragma once

#include "physics/BoxControllerDesc.h"

#include <glm/glm.hpp>

#include <array>

namespace qel {

class ControllerHitReport;

struct MeteorPlacement {
    const char* name;  // the meteor's body name, its identity in the hit reports
    glm::vec3 position;
    glm::vec3 velocity;  // world units per second; two of them drift
};

// The twenty meteors along the tube, "Meteor1" first.
inline constexpr std::array<MeteorPlacement, 20> kMeteorPlacements = {{
    {"Meteor1", {1.0f, 0.5f, 1.0f}, {0, 0, 0}},      {"Meteor2", {-0.8f, -0.3f, 4.5f}, {0, 0, 0}},
    {"Meteor3", {-0.4f, 0.7f, 10.0f}, {0, 0, 0}},    {"Meteor4", {-0.8f, 1.2f, 17.0f}, {0, 0, 0}},
    {"Meteor5", {1.2f, -0.6f, 21.0f}, {0, 0, 0}},    {"Meteor6", {-1.3f, -0.8f, 27.0f}, {0, 0, 0}},
    {"Meteor7", {1.0f, 0.5f, 34.0f}, {0, 0, 0}},     {"Meteor8", {-0.8f, -0.3f, 40.5f}, {0, 0, 0}},
    {"Meteor9", {0.2f, 0.7f, 45.0f}, {0, 0, 0}},     {"Meteor10", {0.0f, 0.0f, 50.0f}, {0, 0, -2}},
    {"Meteor11", {1.0f, 0.5f, -1.0f}, {0, 0, 0}},    {"Meteor12", {-0.8f, -0.3f, -4.5f}, {0, 0, 0}},
    {"Meteor13", {0.2f, 0.7f, -10.0f}, {0, 0, 0}},   {"Meteor14", {-0.2f, -1.2f, -17.0f}, {0, 0, 0}},
    {"Meteor15", {1.2f, 0.3f, -21.0f}, {0, 0, 0}},   {"Meteor16", {-1.3f, 0.8f, -27.0f}, {0, 0, 0}},
    {"Meteor17", {1.0f, -0.5f, -34.0f}, {0, 2, 0}},  {"Meteor18", {-0.8f, -0.3f, -40.5f}, {0, 0, 0}},
    {"Meteor19", {0.2f, 0.7f, -45.0f}, {0, 0, 0}},   {"Meteor20", {-0.2f, -1.2f, -50.0f}, {0, 0, 0}},
}};

// Where the ship starts, facing -Z into the tube, and where the billboard stands.
inline constexpr glm::vec3 kShipStart{0.0f, 0.0f, 53.0f};
inline constexpr glm::vec3 kBillboardPosition{-7.0f, 0.0f, -50.0f};

// The ship's box controller at `position` (its centre): 0.6 wide and long, 0.4 high, keeping
// the smallest gap the sweeps allow, reporting what it touches to `report` (may be null).
BoxControllerDesc shipControllerDesc(const glm::vec3& position, ControllerHitReport* report);

}  // namespace qel
