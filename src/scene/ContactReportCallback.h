// ContactReportCallback: the game's one physics report object. It counts the meteors the
// ship's controller runs into and notes when the ship enters the goal; the game loop polls it.
#pragma once

#include "physics/ControllerHitReport.h"
#include "physics/SimulationEventCallback.h"

#include <optional>
#include <string>
#include <vector>

namespace qel {

class ContactReportCallback : public SimulationEventCallback, public ControllerHitReport {
public:
    // The goal: any trigger pair whose other body is "Spaceship" sets the flag and prints
    // "Spaceship entered Goal" (once per pair, whatever its status).
    void onTrigger(const std::vector<TriggerPair>& pairs) override;

    // A touched body counts as a hit when its name differs from the last one counted;
    // "Tunnel" never counts. An absent name equals only an absent name.
    void onShapeHit(const ControllerShapeHit& hit) override;

    int getHitCount() const { return hitCount_; }
    // The name of the last body counted; nullptr before the first hit (or when it had none).
    const char* getLastHitName() const { return lastHitName_ ? lastHitName_->c_str() : nullptr; }
    bool isGoalReached() const { return goalReached_; }

    // Back to the start of a run: no hit counted, no last name, the goal not reached.
    void reset() { *this = ContactReportCallback(); }

private:
    bool goalReached_ = false;                // within a run, only ever turns true
    std::optional<std::string> lastHitName_;  // a copy: it outlives the bodies
    int hitCount_ = 0;                        // within a run, only ever grows
};

}  // namespace qel
