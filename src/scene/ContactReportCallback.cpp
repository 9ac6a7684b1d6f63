// ContactReportCallback: passes controller hits and trigger pairs on to the attached run's tally.
#include "scene/ContactReportCallback.h"

#include "physics/RigidBody.h"
#include "scene/RunTally.h"

#include <cstring>
#include <iostream>

namespace qel {

namespace {

// A body without a name matches nothing; the null test must come first because strcmp needs a
// valid string.
bool isNamed(const RigidBody& body, const char* name)
{
    const char* own = body.getName();
    return own != nullptr && std::strcmp(own, name) == 0;
}

}  // namespace

void ContactReportCallback::onTrigger(const std::vector<TriggerPair>& pairs)
{
    // Without an attached run the whole batch is dropped, the printed line included.
    if (tally_ == nullptr) {
        return;
    }
    for (const TriggerPair& pair : pairs) {
        // The loop goes on after a match, so two ship pairs in one batch call reachGoal() twice.
        if (isNamed(*pair.other, "Spaceship")) {
            tally_->reachGoal();
            std::cout << "Spaceship entered Goal\n";
        }
    }
}

void ContactReportCallback::onShapeHit(const ControllerShapeHit& hit)
{
    if (tally_ != nullptr && !isNamed(*hit.body, "Tunnel")) {
        tally_->countTouch(hit.body->getName());
    }
}

}  // namespace qel
