// KeyBindings: the keys of each bindable action, up to two an action, and the rules that change
// them: a key belongs to one action at most, the fixed keys to none. The controls look keys up
// here; the options screen changes them (through KeyCapture) and the settings keep them.
#pragma once

#include "game/Action.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qel {

// What became of a request to bind a key.
struct Binding {
    bool bound = false;
    // The other action that had the key and lost it to this one (the screen says so).
    std::optional<Action> takenFrom;
    // Why the key was refused, for the screen to show (translated there); null when it was bound.
    const char* refusal = nullptr;
};

class KeyBindings {
public:
    // Every action with its default keys.
    KeyBindings();

    // Binds `key` (a GLFW key code) to `action`'s `slot` (0 or 1), taking it from whichever
    // other action had it; the same action's other slot gives it up too, so a key shows once.
    // Refused, changing nothing, for a fixed key (Escape among them) and for a key GLFW cannot
    // name.
    Binding bind(Action action, int slot, int key);
    // Empties `action`'s `slot`. An action left without keys is unbound, which is allowed.
    void clear(Action action, int slot);
    // Every action back to its default keys.
    void resetToDefaults();

    // `action`'s keys by slot, kNoKey in an empty slot.
    const ActionKeys& keysOf(Action action) const { return keys_[static_cast<int>(action)]; }
    // The action `key` is bound to; none for a key no action has.
    std::optional<Action> actionOf(int key) const;
    // Whether any key of `action` is held, as `isHeld` (a GLFW key code) tells.
    bool anyHeld(Action action, const std::function<bool(int key)>& isHeld) const;

    // `action`'s keys in the settings file's form: their names, comma separated ("W, Up"); empty
    // for an unbound action.
    std::string settingsText(Action action) const;

private:
    std::array<ActionKeys, kActionCount> keys_;
};

// An action's keys as the settings file gives them, or why they cannot be read.
struct UnknownKeyName {
    std::string name;
};
struct TooManyKeys {};
using KeysSetting = std::variant<ActionKeys, UnknownKeyName, TooManyKeys>;

// Reads a [keys] value: one or two key names, comma separated, in any case; an empty value (or
// one of blanks) leaves the action unbound. Keys are not checked against the fixed ones here.
KeysSetting parseKeysSetting(std::string_view text);

}  // namespace qel
