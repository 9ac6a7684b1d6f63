/*
 * Takes one reading of this process from three sources: the GL tallies through the function the
 * caller looked up, the physics scene with its Bullet world, and /proc/self. Nothing is kept
 * between calls, so growth shows only when two readings are compared.
 */
#include "restart/RunResources.h"

#include "game/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qel::bench {

namespace {

// A field of /proc/self/status given in kB ("VmHWM:    123456 kB"), in MiB; 0 when missing.
double statusMiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    double kib = 0.0;
    while (status >> name) {
        if (name == field + ":" && status >> kib) {
            return kib / 1024.0;
        }
        // Skips the rest of the line so that the next word read is a field name again. If the
        // wanted value does not parse, the stream stays failed and the loop ends with 0.
        status.ignore(4096, '\n');
    }
    return 0.0;
}

std::size_t openFileCount()
{
    std::size_t count = 0;
    // The iterator's own descriptor on the directory is open during the count and is part of it.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

}  // namespace

QelGlCounterReadObjects findObjectCounter()
{
    return reinterpret_cast<QelGlCounterReadObjects>(dlsym(RTLD_DEFAULT, "qelGlCounterReadObjects"));
}

RunResources takeRunResources(QelGlCounterReadObjects readObjects, PhysicsWorld& physics)
{
    RunResources figures;
    QelGlObjects objects{};
    readObjects(&objects);
    for (int kind = 0; kind < QEL_GL_OBJECT_KINDS; ++kind) {
        figures.glAlive[kind] = objects.created[kind] - objects.deleted[kind];
        figures.glCreated[kind] = objects.created[kind];
    }
    figures.sceneBodies = physics.scene()->getBodyCount();
    figures.bulletObjects = physics.scene()->bulletWorld().getNumCollisionObjects();
    figures.openFiles = openFileCount();
    figures.peakResidentMiB = statusMiB("VmHWM");
    figures.residentMiB = statusMiB("VmRSS");
    return figures;
}

}  // namespace qel::bench
