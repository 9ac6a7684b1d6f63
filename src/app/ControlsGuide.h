// ControlsGuide: every control of the game as a player reads it: the keys and the mouse, what a
// gamepad does for them, and what they do. The usage (`qel --help`) and the manual page are both
// made from this one table, so neither can leave a control out.
#pragma once

namespace qel {

struct ControlGuideEntry {
    const char* keys;     // keyboard and mouse
    const char* gamepad;  // "" when a gamepad has no part in it
    const char* action;
};

inline constexpr ControlGuideEntry kControlsGuide[] = {
    {"W, S", "left stick up, down", "push the ship forward, back along its nose (S against the pull holds it still)"},
    {"A, D", "left stick left, right", "move left, right, level with the horizon"},
    {"mouse", "right stick", "turn: right and left turn the ship, up and down raise and lower its nose"},
    {"Space", "Start",
     "pause, and go on (the game also pauses while another window has the focus or it is iconified)"},
    {"Escape", "", "quit at once, without an end screen (also on the pause menu and on an end screen)"},
    {"arrows, Enter, mouse", "d-pad, A, B",
     "paused: the pause menu (Resume, New run, Options, Best times, Quit); Options sets everything the "
     "settings file does, and under Controls the keys of each action; Escape and Backspace go back a screen"},
    {"R", "", "a new run at once, from the start (also while paused)"},
    {"Enter, R", "A, Start", "on an end screen: play again at once"},
    {"I", "", "free movement: the ship moves only while a key is held"},
    {"O", "", "debug camera: the camera leaves the ship and flies with W, A, S, D and the mouse"},
    {"P", "", "back to the pulling force"},
    {"F1", "", "help"},
    {"F2", "", "frame statistics"},
    {"F3", "", "wire frame"},
    {"F4", "Back", "HUD (the hearts and the task line)"},
    {"F5", "", "normal mapping"},
    {"F6", "", "sound"},
    {"F7", "", "the ghost of your best run"},
    {"F8", "", "view-frustum culling"},
    {"F11, Alt+Enter", "", "full screen on the window's monitor, and back to the window"},
    {"F12, Print", "", "save a screenshot (a PNG file in your Pictures folder, under Qel/)"},
};

}  // namespace qel
