// Action: the table of bindable actions and the table of fixed controls. GLFW's header is read
// for its key codes only.
#include "game/Action.h"

#include "game/KeyNames.h"
#include "util/Translation.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>

namespace qel {

namespace {

// In the order of the enum, so that an action indexes its row.
const ActionInfo kActionInfo[kActionCount] = {
    {"forward", trMark("Push forward"), {GLFW_KEY_W, kNoKey}},
    {"back", trMark("Push back"), {GLFW_KEY_S, kNoKey}},
    {"left", trMark("Left"), {GLFW_KEY_A, kNoKey}},
    {"right", trMark("Right"), {GLFW_KEY_D, kNoKey}},
    {"pause", trMark("Pause"), {GLFW_KEY_SPACE, kNoKey}},
    {"newrun", trMark("New run"), {GLFW_KEY_R, kNoKey}},
    {"hud", trMark("HUD"), {GLFW_KEY_F4, kNoKey}},
    {"ghost", trMark("Ghost"), {GLFW_KEY_F7, kNoKey}},
    {"fullscreen", trMark("Full screen"), {GLFW_KEY_F11, kNoKey}},
    {"screenshot", trMark("Screenshot"), {GLFW_KEY_F12, GLFW_KEY_PRINT_SCREEN}},
};

const std::array<FixedControl, kFixedControlCount> kFixedControls = {{
    {{GLFW_KEY_ESCAPE, kNoKey}, trMark("Escape"), "Quit, back, cancel"},
    // Enter plays again on an end screen whatever the new-run keys are, and with Alt held
    // switches the screen mode on its press: bound to an action it would do two things.
    {{GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER}, trMark("Enter"), "Play again (on an end screen)"},
    {{GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER}, trMark("Alt+Enter"), "Full screen"},
    {{GLFW_KEY_I, kNoKey}, "I", "Free movement"},
    {{GLFW_KEY_O, kNoKey}, "O", "Debug camera"},
    {{GLFW_KEY_P, kNoKey}, "P", "Back to the pulling force"},
    {{GLFW_KEY_F1, kNoKey}, "F1", "Help"},
    {{GLFW_KEY_F2, kNoKey}, "F2", "Frame statistics"},
    {{GLFW_KEY_F3, kNoKey}, "F3", "Wire frame"},
    {{GLFW_KEY_F5, kNoKey}, "F5", "Normal mapping"},
    {{GLFW_KEY_F6, kNoKey}, "F6", "Sound"},
    {{GLFW_KEY_F8, kNoKey}, "F8", "View-frustum culling"},
}};

}  // namespace

const ActionInfo& actionInfo(Action action)
{
    return kActionInfo[static_cast<int>(action)];
}

std::optional<Action> actionNamed(std::string_view settingsName)
{
    for (Action action : kActions) {
        if (equalIgnoringCase(actionInfo(action).settingsName, settingsName)) {
            return action;
        }
    }
    return std::nullopt;
}

const std::array<FixedControl, kFixedControlCount>& fixedControls()
{
    return kFixedControls;
}

const FixedControl* fixedControlOf(int key)
{
    for (const FixedControl& fixed : kFixedControls) {
        if (key != kNoKey && std::find(fixed.keys.begin(), fixed.keys.end(), key) != fixed.keys.end()) {
            return &fixed;
        }
    }
    return nullptr;
}

}  // namespace qel
