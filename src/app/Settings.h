// Settings: the values of assets/settings.ini, read once at start-up.
#pragma once

#include <string>

namespace qel {

// Path of the settings file, relative to the working directory.
inline constexpr const char* kSettingsPath = "assets/settings.ini";

// Every value has its default here; a key that is missing or does not parse keeps it, and so
// does an integer beyond int's range or a real that is not finite. Near and far keep their
// defaults together unless 0 < near < far; a mouse sensitivity outside its range is taken as
// the nearer end.
// The range of the mouse sensitivity.
inline constexpr float kMinMouseSensitivity = 0.1f;
inline constexpr float kMaxMouseSensitivity = 10.0f;

struct Settings {
    int width = 800;
    int height = 800;
    std::string title = "Qel";
    bool fullscreen = false;
    int targetRefreshRate = 60;
    bool vsync = true;  // swaps wait for the display's refresh, so frames are not drawn for nothing
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    float brightnessMultiplier = 1.0f;
    float soundVolume = 0.8f;  // 0 (silent) to 1; the sound switch turns it on and off
    float mouseSensitivity = 1.0f;  // turn per unit of mouse motion, times 0.05 degrees; 0.1 to 10
    bool invertMouseY = false;      // moving the mouse down raises the nose
};

// Reads the file into `settings`. Returns false when the file cannot be opened; malformed
// lines are not a failure (the well-formed ones are used, defaults cover the rest).
bool loadSettings(const std::string& path, Settings& settings);

}  // namespace qel
