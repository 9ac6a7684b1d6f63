// KeyCapture: the options screen's wait for the key to bind. Started for an action's slot, it
// takes the next key press; keys act on their release in this game, so it also swallows the
// releases of the keys it took, lest binding Space also resume the game or Escape quit it.
#pragma once

#include "game/Action.h"
#include "game/KeyBindings.h"

#include <optional>
#include <vector>

namespace qel {

// What a key press did to the capture.
struct CaptureOutcome {
    enum class Kind {
        Bound,      // the key is bound to the slot (binding says whether another action lost it)
        Cleared,    // Delete: the slot is empty
        Cancelled,  // Escape: nothing changed
        Refused,    // a fixed key: nothing changed, the capture still waits (binding.refusal says why)
    };
    Kind kind;
    Action action;
    int slot;
    Binding binding;
};

class KeyCapture {
public:
    // Waits for the key of `action`'s `slot` (0 or 1), in place of any wait before.
    void start(Action action, int slot);
    bool isOpen() const { return action_.has_value(); }
    // Stops waiting without binding anything (the player left the key's screen another way).
    void cancel() { action_.reset(); }
    // The slot being waited for; none when the capture is closed.
    std::optional<Action> action() const { return action_; }
    int slot() const { return slot_; }

    // The press of `key` while the capture is open: binds it, clears the slot (Delete), cancels
    // (Escape) or refuses a fixed key and goes on waiting. None, taking nothing, when closed.
    std::optional<CaptureOutcome> keyPressed(int key, KeyBindings& bindings);
    // The release of `key`: true when it belongs to a press the capture took, which then has
    // had its only effect.
    bool swallowRelease(int key);

private:
    std::optional<Action> action_;
    int slot_ = 0;
    std::vector<int> pressesTaken_;  // keys whose press the capture took and that are still down
};

}  // namespace qel
