#include "game/Settings.h"

#include "util/LayeredIni.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qel {

namespace {

// An integer that does not fit an int is taken as unreadable (the layer below, or the default,
// applies) instead of wrapping round into some other size.
int readInteger(const LayeredIni& reader, const char* section, const char* key, int fallback)
{
    return reader.lookUp(fallback, [&](const IniValues& layer, int below) {
        const long value = layer.GetInteger(section, key, below);
        return value < INT_MIN || value > INT_MAX ? below : static_cast<int>(value);
    });
}

// A real narrowed to float; "nan", "inf" and values beyond float's range are taken as unreadable.
float readReal(const LayeredIni& reader, const char* section, const char* key, float fallback)
{
    return reader.lookUp(fallback, [&](const IniValues& layer, float below) {
        const float value = static_cast<float>(layer.GetReal(section, key, below));
        return std::isfinite(value) ? value : below;
    });
}

}  // namespace

SettingsLoad loadSettings(const SettingsFiles& files, Settings& settings)
{
    LayeredIni reader;
    if (reader.addFile(files.shipped) != LayeredIni::Layer::read) {
        return SettingsLoad::shippedMissing;
    }
    const bool userUnreadable = files.user && reader.addFile(*files.user) == LayeredIni::Layer::unreadable;
    const Settings defaults;
    settings.width = readInteger(reader, "window", "width", defaults.width);
    settings.height = readInteger(reader, "window", "height", defaults.height);
    settings.title = reader.Get("window", "title", defaults.title);
    settings.fullscreen = reader.GetBoolean("window", "fullscreen", defaults.fullscreen);
    settings.resizable = reader.GetBoolean("window", "resizable", defaults.resizable);
    settings.targetRefreshRate = readInteger(reader, "window", "targetrefreshrate", defaults.targetRefreshRate);
    settings.vsync = reader.GetBoolean("window", "vsync", defaults.vsync);
    settings.platform = reader.Get("window", "platform", defaults.platform);
    settings.nearPlane = readReal(reader, "camera", "near", defaults.nearPlane);
    settings.farPlane = readReal(reader, "camera", "far", defaults.farPlane);
    settings.brightnessMultiplier =
        readReal(reader, "light", "brightnessmultiplier", defaults.brightnessMultiplier);
    settings.soundVolume = readReal(reader, "sound", "volume", defaults.soundVolume);
    settings.mouseSensitivity = std::clamp(readReal(reader, "input", "mouseSensitivity", defaults.mouseSensitivity),
                                           kMinMouseSensitivity, kMaxMouseSensitivity);
    settings.invertMouseY = reader.GetBoolean("input", "invertMouseY", defaults.invertMouseY);
    settings.playerName = reader.Get("player", "name", defaults.playerName);
    settings.ghost = reader.GetBoolean("play", "ghost", defaults.ghost);
    // A projection needs 0 < near < far; any other pair would give a singular or inverted one.
    if (!(settings.nearPlane > 0.0f && settings.farPlane > settings.nearPlane)) {
        settings.nearPlane = defaults.nearPlane;
        settings.farPlane = defaults.farPlane;
    }
    return userUnreadable ? SettingsLoad::userUnreadable : SettingsLoad::loaded;
}

bool loadSettings(const std::string& path, Settings& settings)
{
    return loadSettings(SettingsFiles{path, std::nullopt}, settings) != SettingsLoad::shippedMissing;
}

}  // namespace qel
