#include "app/Settings.h"

#include <INIReader.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qel {

namespace {

// An integer that does not fit an int is taken as unreadable (the default applies) instead of
// wrapping round into some other size.
int readInteger(const INIReader& reader, const char* section, const char* key, int fallback)
{
    const long value = reader.GetInteger(section, key, fallback);
    return value < INT_MIN || value > INT_MAX ? fallback : static_cast<int>(value);
}

// A real narrowed to float; "nan", "inf" and values beyond float's range are taken as unreadable.
float readReal(const INIReader& reader, const char* section, const char* key, float fallback)
{
    const float value = static_cast<float>(reader.GetReal(section, key, fallback));
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

bool loadSettings(const std::string& path, Settings& settings)
{
    INIReader reader(path);
    // -1 means the file could not be opened; a positive value is the first malformed line.
    if (reader.ParseError() == -1) {
        return false;
    }
    const Settings defaults;
    settings.width = readInteger(reader, "window", "width", defaults.width);
    settings.height = readInteger(reader, "window", "height", defaults.height);
    settings.title = reader.Get("window", "title", defaults.title);
    settings.fullscreen = reader.GetBoolean("window", "fullscreen", defaults.fullscreen);
    settings.targetRefreshRate = readInteger(reader, "window", "targetrefreshrate", defaults.targetRefreshRate);
    settings.vsync = reader.GetBoolean("window", "vsync", defaults.vsync);
    settings.nearPlane = readReal(reader, "camera", "near", defaults.nearPlane);
    settings.farPlane = readReal(reader, "camera", "far", defaults.farPlane);
    settings.brightnessMultiplier =
        readReal(reader, "light", "brightnessmultiplier", defaults.brightnessMultiplier);
    settings.soundVolume = readReal(reader, "sound", "volume", defaults.soundVolume);
    settings.mouseSensitivity = std::clamp(readReal(reader, "input", "mouseSensitivity", defaults.mouseSensitivity),
                                           kMinMouseSensitivity, kMaxMouseSensitivity);
    settings.invertMouseY = reader.GetBoolean("input", "invertMouseY", defaults.invertMouseY);
    // A projection needs 0 < near < far; any other pair would give a singular or inverted one.
    if (!(settings.nearPlane > 0.0f && settings.farPlane > settings.nearPlane)) {
        settings.nearPlane = defaults.nearPlane;
        settings.farPlane = defaults.farPlane;
    }
    return true;
}

}  // namespace qel
