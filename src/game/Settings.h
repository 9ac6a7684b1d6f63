// Settings: the values of assets/settings.ini, with the player's own settings file over it,
// read once at start-up.
#pragma once

#include "game/GamepadReading.h"
#include "game/KeyBindings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qel {

// Path of the shipped settings file, relative to the data folder (the working directory).
inline constexpr const char* kSettingsPath = "assets/settings.ini";

// Every value has its default here; a key that is missing or does not parse keeps it, and so
// does an integer beyond int's range or a real that is not finite. Near and far keep their
// defaults together unless 0 < near < far; a mouse sensitivity or a gamepad dead zone outside
// its range is taken as the nearer end, and a HUD size snaps to the nearest one offered.
// The range of the mouse sensitivity.
inline constexpr float kMinMouseSensitivity = 0.1f;
inline constexpr float kMaxMouseSensitivity = 10.0f;
// The HUD sizes offered, in percent of the normal size.
inline constexpr int kHudSizes[] = {75, 100, 125, 150};

struct Settings {
    int width = 800;
    int height = 800;
    std::string title = "Qel";
    bool fullscreen = false;
    bool resizable = true;  // the player may resize the window (not below kMinWindowSize)
    int hudSize = 100;      // the HUD's size in percent, one of kHudSizes
    int targetRefreshRate = 60;
    bool vsync = true;  // swaps wait for the display's refresh, so frames are not drawn for nothing
    // The window system to run on: "auto" (GLFW's choice), "x11" or "wayland", as the player
    // wrote it (choosePlatform reads it).
    std::string platform = "auto";
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    float brightnessMultiplier = 1.0f;
    float soundVolume = 0.8f;  // 0 (silent) to 1; the sound switch turns it on and off
    float mouseSensitivity = 1.0f;  // turn per unit of mouse motion, times 0.05 degrees; 0.1 to 10
    bool invertMouseY = false;      // moving the mouse down raises the nose
    GamepadOptions gamepad;         // [gamepad]: swapSticks, invertTurnY, deadZone
    // [keys]: each action's keys by name. A name the game does not know, a fixed key or more
    // than two keys leave the action its default keys, with a warning on standard output.
    KeyBindings keys;
    // The name a best time is kept under, as the player wrote it (it is cleaned before use);
    // empty: the player's login name.
    std::string playerName;
    // The language the game's texts are shown in: "" the system's, otherwise the code of one of
    // kLanguageChoices ("en", "de", ...); another code warns and keeps the system's.
    std::string language;
    bool ghost = true;  // later runs show the ghost of the best one
};

// The files the settings are read from: the shipped one, which must be there, and the
// player's own, which may be.
struct SettingsFiles {
    std::string shipped;
    std::optional<std::filesystem::path> user;
};

enum class SettingsLoad {
    loaded,          // the shipped file, and the user's file when there is one
    shippedMissing,  // the shipped file cannot be opened: nothing was read
    userUnreadable,  // the user's file is there but cannot be read: the shipped values stand
};

// Reads the shipped file into `settings`, then the user's file over it: every key the user's
// file sets with a value that parses overrides the shipped value, whatever the key. Malformed
// lines and values are passed over in either file (the well-formed ones are used, the layer
// below or the defaults cover the rest). Nothing is written here (the options screen writes the
// player's file through SettingsChanges).
SettingsLoad loadSettings(const SettingsFiles& files, Settings& settings);

// Reads one file into `settings`. Returns false when the file cannot be opened.
bool loadSettings(const std::string& path, Settings& settings);

}  // namespace qel
