// KeyCapture: what each press does while the options screen waits for a key.
#include "game/KeyCapture.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cassert>

namespace qel {

void KeyCapture::start(Action action, int slot)
{
    assert(slot >= 0 && slot < kSlotsPerAction);
    action_ = action;
    slot_ = slot;
}

std::optional<CaptureOutcome> KeyCapture::keyPressed(int key, KeyBindings& bindings)
{
    if (!action_) {
        return std::nullopt;
    }
    // Noted before the outcome is decided, so the releases of cancelling and refused keys are
    // swallowed too. A key is listed once however often its press is reported, because
    // swallowRelease removes a single entry and a leftover would swallow a later release.
    if (std::find(pressesTaken_.begin(), pressesTaken_.end(), key) == pressesTaken_.end()) {
        pressesTaken_.push_back(key);
    }
    CaptureOutcome outcome{CaptureOutcome::Kind::Cancelled, *action_, slot_, {}};
    switch (key) {
    case GLFW_KEY_ESCAPE:
        break;
    case GLFW_KEY_DELETE:
        bindings.clear(*action_, slot_);
        outcome.kind = CaptureOutcome::Kind::Cleared;
        break;
    default:
        outcome.binding = bindings.bind(*action_, slot_, key);
        outcome.kind = outcome.binding.bound ? CaptureOutcome::Kind::Bound : CaptureOutcome::Kind::Refused;
        break;
    }
    // A refusal keeps action_ set, so the next press is tried for the same slot.
    if (outcome.kind != CaptureOutcome::Kind::Refused) {
        action_.reset();
    }
    return outcome;
}

// Does not ask whether the capture is open, since the key that closed it is released afterwards.
bool KeyCapture::swallowRelease(int key)
{
    const auto taken = std::find(pressesTaken_.begin(), pressesTaken_.end(), key);
    if (taken == pressesTaken_.end()) {
        return false;
    }
    pressesTaken_.erase(taken);
    return true;
}

}  // namespace qel
