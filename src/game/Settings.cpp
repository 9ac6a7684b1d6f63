#include "game/Settings.h"

#include "game/KeyNames.h"
#include "util/LayeredIni.h"
#include "util/Locale.h"

#include <algorithm>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// The offered HUD size nearest `percent`; the smaller of two as near.
int nearestHudSize(int percent)
{
    int nearest = kHudSizes[0];
    for (int size : kHudSizes) {
        if (std::abs(static_cast<long>(size) - percent) < std::abs(static_cast<long>(nearest) - percent)) {
            nearest = size;
        }
    }
    return nearest;
}

// The value the topmost file gives `key` in `section`, empty or not; none when no file has it.
std::optional<std::string> readText(const LayeredIni& reader, const char* section, const char* key)
{
    // inih's values are C strings: no value holds a NUL, so one marks "not given".
    const std::string absent(1, '\0');
    const std::string value = reader.Get(section, key, absent);
    return value == absent ? std::nullopt : std::optional(value);
}

// The [keys] section over the default bindings, action by action in the order of the actions:
// a key given to two actions ends with the later one, as binding it on the options screen would.
void readKeys(const LayeredIni& reader, KeyBindings& bindings)
{
    for (Action action : kActions) {
        const char* name = actionInfo(action).settingsName;
        const std::optional<std::string> text = readText(reader, "keys", name);
        if (!text) {
            continue;
        }
        const KeysSetting setting = parseKeysSetting(*text);
        if (const auto* unknown = std::get_if<UnknownKeyName>(&setting)) {
            std::printf("WARNING: unknown key name \"%s\" for %s in the settings; keeping its default keys\n",
                        unknown->name.c_str(), name);
            continue;
        }
        if (std::holds_alternative<TooManyKeys>(setting)) {
            std::printf("WARNING: more than %d keys for %s in the settings; keeping its default keys\n",
                        kSlotsPerAction, name);
            continue;
        }
        const ActionKeys& keys = std::get<ActionKeys>(setting);
        const auto fixed = std::find_if(keys.begin(), keys.end(), [](int key) { return fixedControlOf(key) != nullptr; });
        if (fixed != keys.end()) {
            std::printf("WARNING: fixed key \"%s\" for %s in the settings; keeping its default keys\n",
                        keyName(*fixed), name);
            continue;
        }
        for (int slot = 0; slot < kSlotsPerAction; ++slot) {
            bindings.clear(action, slot);
        }
        for (int slot = 0; slot < kSlotsPerAction; ++slot) {
            if (keys[slot] != kNoKey) {
                bindings.bind(action, slot, keys[slot]);
            }
        }
    }
}

// [player] language: one of the choices the options offer, in any case.
std::string readLanguage(const LayeredIni& reader, const std::string& fallback)
{
    std::string language = reader.Get("player", "language", fallback);
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (isLanguageChoice(language)) {
        return language;
    }
    std::printf("WARNING: unknown language \"%s\" in the settings; showing the system's language\n", language.c_str());
    return fallback;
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
    settings.hudSize = nearestHudSize(readInteger(reader, "window", "hudSize", defaults.hudSize));
    settings.nearPlane = readReal(reader, "camera", "near", defaults.nearPlane);
    settings.farPlane = readReal(reader, "camera", "far", defaults.farPlane);
    settings.brightnessMultiplier =
        readReal(reader, "light", "brightnessmultiplier", defaults.brightnessMultiplier);
    settings.soundVolume = readReal(reader, "sound", "volume", defaults.soundVolume);
    settings.mouseSensitivity = std::clamp(readReal(reader, "input", "mouseSensitivity", defaults.mouseSensitivity),
                                           kMinMouseSensitivity, kMaxMouseSensitivity);
    settings.invertMouseY = reader.GetBoolean("input", "invertMouseY", defaults.invertMouseY);
    settings.gamepad.swapSticks = reader.GetBoolean("gamepad", "swapSticks", defaults.gamepad.swapSticks);
    settings.gamepad.invertTurnY = reader.GetBoolean("gamepad", "invertTurnY", defaults.gamepad.invertTurnY);
    settings.gamepad.deadZone = std::clamp(readReal(reader, "gamepad", "deadZone", defaults.gamepad.deadZone),
                                           GamepadOptions::kMinDeadZone, GamepadOptions::kMaxDeadZone);
    settings.keys = defaults.keys;
    readKeys(reader, settings.keys);
    settings.playerName = reader.Get("player", "name", defaults.playerName);
    settings.language = readLanguage(reader, defaults.language);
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
