// ControlsGuide: every control of the game as a player reads it: the keys and the mouse, what a
// gamepad does for them, and what they do. The usage (`qel --help`) and the manual page are both
// made from this one table, so neither can leave a control out. The texts are in English;
// `qel --help` shows them through tr(), the manual page as they are.
#pragma once

#include "util/Translation.h"

namespace qel {

// The pad's parts are translated in a context of their own, and its buttons keep the names
// printed on them (Start, Back), which are not marked: the menus' "Back" is another word.
struct ControlGuideEntry {
    const char* keys;     // keyboard and mouse
    const char* gamepad;  // "" when a gamepad has no part in it
    const char* action;
};

inline constexpr ControlGuideEntry kControlsGuide[] = {
    {trMark("W, S"), trMarkIn("gamepad", "left stick up, down"),
     trMark("push the ship forward, back along its nose (S against the pull holds it still)")},
    {trMark("A, D"), trMarkIn("gamepad", "left stick left, right"), trMark("move left, right, level with the horizon")},
    {trMark("mouse"), trMarkIn("gamepad", "right stick"),
     trMark("turn: right and left turn the ship, up and down raise and lower its nose")},
    {trMark("Space"), "Start",
     trMark("pause, and go on (the game also pauses while another window has the focus or it is iconified)")},
    {trMark("Escape"), "", trMark("quit at once, without an end screen (also on the pause menu and on an end screen)")},
    {trMark("arrows, Enter, mouse"), trMarkIn("gamepad", "d-pad, A, B"),
     trMark("paused: the pause menu (Resume, New run, Options, Best times, Quit); Options sets everything the "
            "settings file does, and under Controls the keys of each action; Escape and Backspace go back a screen")},
    {"R", "", trMark("a new run at once, from the start (also while paused)")},
    {trMark("Enter, R"), "A, Start", trMark("on an end screen: play again at once")},
    {"I", "", trMark("free movement: the ship moves only while a key is held")},
    {"O", "", trMark("debug camera: the camera leaves the ship and flies with W, A, S, D and the mouse")},
    {"P", "", trMark("back to the pulling force")},
    {"F1", "", trMark("help")},
    {"F2", "", trMark("frame statistics")},
    {"F3", "", trMark("wire frame")},
    {"F4", "Back", trMark("HUD (the hearts and the task line)")},
    {"F5", "", trMark("normal mapping")},
    {"F6", "", trMark("sound")},
    {"F7", "", trMark("the ghost of your best run")},
    {"F8", "", trMark("view-frustum culling")},
    {trMark("F11, Alt+Enter"), "", trMark("full screen on the window's monitor, and back to the window")},
    {trMark("F12, Print"), "", trMark("save a screenshot (a PNG file in your Pictures folder, under Qel/)")},
};

}  // namespace qel
