// ContactReportCallback: turns controller hits into the hit count and trigger pairs into the
// goal flag.
#include "scene/ContactReportCallback.h"

#include "physics/RigidBody.h"

#include <cstring>
#include <iostream>

namespace qel {

namespace {

// Names compared as strings; an absent name equals only an absent name.
bool sameName(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return std::strcmp(a, b) == 0;
}

}  // namespace

void ContactReportCallback::onTrigger(const std::vector<TriggerPair>& pairs)
{
    for (const TriggerPair& pair : pairs) {
        if (sameName(pair.other->getName(), "Spaceship")) {
            goalReached_ = true;
            std::cout << "Spaceship entered Goal\n";
        }
    }
}

void ContactReportCallback::onShapeHit(const ControllerShapeHit& hit)
{
    const char* name = hit.body->getName();
    if (sameName(name, "Tunnel")) {
        return;
    }
    if (!sameName(name, getLastHitName())) {
        ++hitCount_;
        if (name == nullptr) {
            lastHitName_.reset();
        } else {
            lastHitName_ = name;
        }
    }
}

}  // namespace qel
