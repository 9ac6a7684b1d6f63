// PhysicsTestLevel: builds the level the way the game's scene nodes do.
#include "PhysicsTestLevel.h"

#include "render/Shapes.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace qel::test {

namespace {

const PhysicsMaterial kMaterial{0.5f, 0.5f, 0.5f};

// A std::string must not be built from a null pointer, so a nameless body is recorded as the empty
// string.
std::string nameOf(const RigidBody* body)
{
    return body->getName() ? body->getName() : "";
}

}  // namespace

// Records copies of the names first, then hands the whole batch on in a single call, so the game's
// report sees it just as the scene delivered it.
void RecordingReports::onTrigger(const std::vector<TriggerPair>& pairs)
{
    for (const TriggerPair& pair : pairs) {
        triggers.emplace_back(nameOf(pair.other), pair.status);
    }
    game.onTrigger(pairs);
}

void RecordingReports::onShapeHit(const ControllerShapeHit& hit)
{
    hits.push_back(nameOf(hit.body));
    hitDirections.push_back(hit.direction);
    game.onShapeHit(hit);
}

std::vector<glm::vec3> rockPoints(int longitudes, int latitudes, float radius)
{
    // Yields (latitudes + 1) * longitudes points, 408 for a 24 by 16 grid. The rings include both
    // poles, while the longitudes stop one short of the full turn, which would repeat the first.
    std::vector<glm::vec3> points;
    for (int i = 0; i <= latitudes; ++i) {
        const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(latitudes);
        for (int j = 0; j < longitudes; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(longitudes);
            const glm::vec3 direction(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            // The two waves keep the factor between 0.82 and 1.18. They use no random numbers, so
            // equal arguments give the same rock.
            const float lumps = 1.0f + 0.12f * std::sin(3.0f * theta) * std::cos(2.0f * phi) +
                                0.06f * std::cos(5.0f * phi + theta);
            points.push_back(direction * glm::vec3(1.0f, 0.8f, 1.1f) * radius * lumps);
        }
    }
    return points;
}

BoxControllerDesc shipDesc(const glm::dvec3& position, ControllerHitReport* report)
{
    return shipControllerDesc(glm::vec3(position), report);
}

// Members are built in the order the class declares them: the scene needs physics, and the rock
// hull needs cooking, so both must stay declared ahead of their users.
PhysicsTestLevel::PhysicsTestLevel(SimulationEventCallback* events)
    : cooking(Cooking::create()), scene(physics, events), rockHull(cooking->cookConvexHull(rockPoints(24, 16, 0.4f)))
{
}

RigidBody* PhysicsTestLevel::addTunnel()
{
    const GeometryData tube = createCylinderGeometry(64, 100.0f, 2.0f);
    // A quarter turn about X carries the Y axis onto Z, the direction in which the level runs.
    const Pose pose{glm::vec3(0.0f), glm::angleAxis(glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f))};
    RigidBody* tunnel = scene.addBody(physics.createStatic(pose, cooking->cookTriangleMesh(tube.positions, tube.indices), kMaterial));
    tunnel->setName("Tunnel");
    return tunnel;
}

RigidBody* PhysicsTestLevel::addGoal()
{
    // A quarter turn about -Y carries the local X axis onto +Z, so the plane at z = -50 faces back
    // towards the tube.
    const Pose pose{glm::vec3(0.0f, 0.0f, -50.0f), glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, -1.0f, 0.0f))};
    return scene.addBody(physics.createTriggerHalfSpace(pose, kMaterial));
}

RigidBody* PhysicsTestLevel::addMeteor(const char* name, const glm::vec3& position, const glm::vec3& velocity)
{
    RigidBody* meteor = scene.addBody(physics.createDynamic(Pose{position}, rockHull, kMaterial, 1.0f));
    meteor->setLinearVelocity(velocity);
    meteor->setName(name);
    return meteor;
}

void PhysicsTestLevel::addGameMeteors()
{
    for (const MeteorPlacement& meteor : kMeteorPlacements) {
        addMeteor(meteor.name, meteor.position, meteor.velocity);
    }
}

BoxController* PhysicsTestLevel::addShip(const glm::dvec3& position, ControllerHitReport* report)
{
    BoxController* ship = scene.createBoxController(shipDesc(position, report));
    // The game's report recognises the ship by this exact name, so the goal would go unnoticed
    // under another.
    ship->getBody()->setName("Spaceship");
    return ship;
}

}  // namespace qel::test
