// ContactReportCallback: the game's one physics report object, made before the physics scene and
// kept until it is gone. It passes the meteors the ship's controller runs into and the ship's
// entering the goal on to the tally of the run it is attached to; it keeps nothing of a run itself.
#pragma once

#include "physics/ControllerHitReport.h"
#include "physics/SimulationEventCallback.h"

#include <vector>

namespace qel {

class RunTally;

class ContactReportCallback : public SimulationEventCallback, public ControllerHitReport {
public:
    // What the physics reports from now on belongs to `tally` (the run being played, which must
    // outlive the attachment); nullptr: to no run, and it is dropped.
    void attach(RunTally* tally) { tally_ = tally; }

    // The goal: any trigger pair whose other body is "Spaceship" reaches it and prints
    // "Spaceship entered Goal" (once per pair, whatever its status).
    void onTrigger(const std::vector<TriggerPair>& pairs) override;

    // Every touched body but "Tunnel" goes to the tally, which decides whether it is a new hit.
    void onShapeHit(const ControllerShapeHit& hit) override;

private:
    RunTally* tally_ = nullptr;
};

}  // namespace qel
