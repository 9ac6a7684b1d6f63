// SimulationEventCallback: what a scene reports after each step. Implemented by the game's
// report object; called on the main thread at the end of PhysicsScene::step.
#pragma once

#include <vector>

namespace qel {

class RigidBody;

enum class TriggerStatus {
    Began,  // the body began touching the trigger in this step
    Ended,  // the body stopped touching it in this step
};

struct TriggerPair {
    const RigidBody* trigger = nullptr;
    const RigidBody* other = nullptr;  // its name: other->getName()
    TriggerStatus status = TriggerStatus::Began;
};

class SimulationEventCallback {
public:
    virtual ~SimulationEventCallback() = default;

    // The trigger pairs that changed in the last step: those that began touching, then those
    // that ended. Not called when nothing changed.
    virtual void onTrigger(const std::vector<TriggerPair>& pairs) = 0;
};

}  // namespace qel
