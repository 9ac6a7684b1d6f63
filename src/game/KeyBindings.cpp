// KeyBindings: the binding rules, and the settings file's text form of an action's keys.
#include "game/KeyBindings.h"

#include "game/KeyNames.h"
#include "util/Translation.h"

#include <cassert>

namespace qel {

namespace {

// Kept untranslated, since a Binding carries the bare pointer to the screen that translates it; a
// literal stays valid however long the result is kept.
const char* const kFixedRefusal = trMark("that key is fixed");
const char* const kUnnamedRefusal = trMark("that key has no name the settings can keep");

}  // namespace

KeyBindings::KeyBindings()
{
    resetToDefaults();
}

// Both refusals return before the table is touched, so a refused key leaves its present bindings
// as they were.
Binding KeyBindings::bind(Action action, int slot, int key)
{
    assert(slot >= 0 && slot < kSlotsPerAction);
    if (fixedControlOf(key) != nullptr) {
        return {false, std::nullopt, kFixedRefusal};
    }
    // settingsText appends keyName's result without a null check, so a key without a name must not
    // get into the table.
    if (keyName(key) == nullptr) {
        return {false, std::nullopt, kUnnamedRefusal};
    }
    Binding result{true, std::nullopt, nullptr};
    // Has to run before the slot is written, or it would empty the new binding as well. The
    // action's own slots are searched too: binding W to slot 1 while slot 0 holds it empties slot
    // 0, and takenFrom stays empty because no other action lost a key.
    for (Action other : kActions) {
        for (int& held : keys_[static_cast<int>(other)]) {
            if (held == key) {
                held = kNoKey;
                if (other != action) {
                    result.takenFrom = other;
                }
            }
        }
    }
    keys_[static_cast<int>(action)][slot] = key;
    return result;
}

void KeyBindings::clear(Action action, int slot)
{
    assert(slot >= 0 && slot < kSlotsPerAction);
    keys_[static_cast<int>(action)][slot] = kNoKey;
}

void KeyBindings::resetToDefaults()
{
    for (Action action : kActions) {
        keys_[static_cast<int>(action)] = actionInfo(action).defaults;
    }
}

std::optional<Action> KeyBindings::actionOf(int key) const
{
    // Empty slots hold kNoKey, so without this test the search would return the first action with
    // a free slot.
    if (key == kNoKey) {
        return std::nullopt;
    }
    for (Action action : kActions) {
        for (int held : keysOf(action)) {
            if (held == key) {
                return action;
            }
        }
    }
    return std::nullopt;
}

bool KeyBindings::anyHeld(Action action, const std::function<bool(int key)>& isHeld) const
{
    for (int key : keysOf(action)) {
        if (key != kNoKey && isHeld(key)) {
            return true;
        }
    }
    return false;
}

std::string KeyBindings::settingsText(Action action) const
{
    std::string text;
    for (int key : keysOf(action)) {
        if (key != kNoKey) {
            // The separator depends on the text so far, not on the slot: an action with only slot
            // 1 filled gives "Up", without a leading comma.
            text += text.empty() ? "" : ", ";
            text += keyName(key);
        }
    }
    return text;
}

// Cuts one name off the front of the text per round. For "W, Up" the first round takes "W" and
// leaves " Up", whose blank goes to keyNamed along with the name.
KeysSetting parseKeysSetting(std::string_view text)
{
    ActionKeys keys{kNoKey, kNoKey};
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        return keys;
    }
    int slot = 0;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        // Tested before the name is looked up, so anything after two different keys gives
        // TooManyKeys, even a repeat: "W, Up, W" fails, while "W, W, Up" fills both slots.
        if (slot == kSlotsPerAction) {
            return TooManyKeys{};
        }
        const std::optional<int> key = keyNamed(name);
        if (!key) {
            const std::size_t first = name.find_first_not_of(" \t");
            const std::size_t last = name.find_last_not_of(" \t");
            // A blank name has no first character to cut from, and substr would throw on npos.
            return UnknownKeyName{std::string(first == std::string_view::npos ? "" : name.substr(first, last - first + 1))};
        }
        // The same key twice is the key once.
        if (slot == 0 || keys[0] != *key) {
            keys[slot++] = *key;
        }
        if (comma == std::string_view::npos) {
            return keys;
        }
        text.remove_prefix(comma + 1);
    }
}

}  // namespace qel
