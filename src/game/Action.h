// Action: what the player can bind keys to, each with the name the settings file keeps it under,
// the label the options screen shows and its default keys; and the keys that are fixed, which
// no binding may take.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qel {

// The bindable actions, in the order the options screen lists them.
enum class Action {
    Forward,     // push the ship forward (held)
    Back,        // push it back (held)
    Left,        // move left (held)
    Right,       // move right (held)
    Pause,       // pause and go on
    NewRun,      // a new run at once; also plays again on an end screen
    Hud,         // the HUD switch
    Ghost,       // the ghost switch
    FullScreen,  // full screen and back to the window
    Screenshot,  // save the next frame presented
};

inline constexpr int kActionCount = 10;

// Every action, in order, for the loops that walk them all.
inline constexpr std::array<Action, kActionCount> kActions = {
    Action::Forward, Action::Back,   Action::Left,  Action::Right,      Action::Pause,
    Action::NewRun,  Action::Hud,    Action::Ghost, Action::FullScreen, Action::Screenshot,
};

// How many keys an action can have.
inline constexpr int kSlotsPerAction = 2;

// An empty slot: GLFW's code for a key it cannot name, which no binding ever holds.
inline constexpr int kNoKey = -1;

// An action's keys by slot (GLFW key codes), kNoKey where a slot is empty.
using ActionKeys = std::array<int, kSlotsPerAction>;

struct ActionInfo {
    const char* settingsName;  // the key of the settings file's [keys] section
    const char* label;         // what the options screen calls it, in English (shown through tr)
    ActionKeys defaults;
};

// The facts of `action`.
const ActionInfo& actionInfo(Action action);

// The action a settings name stands for, in any case; none for a name no action has.
std::optional<Action> actionNamed(std::string_view settingsName);

// A control whose keys never change: the options screen lists them beside the actions, and a
// binding that asks for one of their keys is refused.
struct FixedControl {
    ActionKeys keys;   // the key codes it takes (kNoKey where it has only one)
    const char* shown; // its keys as the screen shows them, "Alt+Enter" for instance (through tr)
    const char* label;
};

inline constexpr int kFixedControlCount = 12;

// The fixed controls, in the order the options screen lists them.
const std::array<FixedControl, kFixedControlCount>& fixedControls();

// The fixed control that takes `key`; null when the key is free to bind.
const FixedControl* fixedControlOf(int key);

}  // namespace qel
