// RunResources: what the game's process holds at one moment, to tell whether a run gives back
// what it takes: GL objects alive by kind (from the preloaded GL call counter), the physics
// scene's bodies and Bullet's collision objects, open files, and resident memory.
#pragma once

#include "counter/GlCallCounts.h"

#include <array>
#include <cstdint>

namespace qel {
class PhysicsWorld;
}

namespace qel::bench {

struct RunResources {
    std::array<std::uint64_t, QEL_GL_OBJECT_KINDS> glAlive{};    // names created and not deleted
    std::array<std::uint64_t, QEL_GL_OBJECT_KINDS> glCreated{};  // names created so far
    std::size_t sceneBodies = 0;     // the physics scene's bodies (controllers' included)
    int bulletObjects = 0;           // collision objects in the Bullet world
    std::size_t openFiles = 0;       // entries of /proc/self/fd
    double peakResidentMiB = 0.0;    // VmHWM: the most resident memory so far
    double residentMiB = 0.0;        // VmRSS: resident memory now
};

// The counter's object tallies, found in the process when libqel-gl-counter.so is preloaded;
// null when it is not.
QelGlCounterReadObjects findObjectCounter();

// The figures now; `readObjects` from findObjectCounter.
RunResources takeRunResources(QelGlCounterReadObjects readObjects, PhysicsWorld& physics);

}  // namespace qel::bench
