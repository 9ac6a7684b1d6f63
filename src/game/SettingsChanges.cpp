#include "game/SettingsChanges.h"

#include "records/PlayerName.h"

#include <cstdio>
#include <functional>

namespace qel {

namespace {

std::string boolText(bool value)
{
    return value ? "true" : "false";
}

// A real as the shipped file writes one: as few digits as tell it apart (0.8, 1.25, 0.398).
std::string realText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", static_cast<double>(value));
    return text;
}

// One key of the settings file and how a value is written into it.
struct SavedOption {
    const char* section;
    const char* key;
    std::function<std::string(const Settings&)> text;
};

const std::vector<SavedOption>& savedOptions()
{
    static const std::vector<SavedOption> options{
        {"window", "fullscreen", [](const Settings& s) { return boolText(s.fullscreen); }},
        {"window", "vsync", [](const Settings& s) { return boolText(s.vsync); }},
        {"window", "hudSize", [](const Settings& s) { return std::to_string(s.hudSize); }},
        {"sound", "volume", [](const Settings& s) { return realText(s.soundVolume); }},
        {"input", "mouseSensitivity", [](const Settings& s) { return realText(s.mouseSensitivity); }},
        {"input", "invertMouseY", [](const Settings& s) { return boolText(s.invertMouseY); }},
        {"gamepad", "swapSticks", [](const Settings& s) { return boolText(s.gamepad.swapSticks); }},
        {"gamepad", "invertTurnY", [](const Settings& s) { return boolText(s.gamepad.invertTurnY); }},
        {"gamepad", "deadZone", [](const Settings& s) { return realText(s.gamepad.deadZone); }},
        {"player", "name", [](const Settings& s) { return s.playerName; }},
        {"player", "language", [](const Settings& s) { return s.language; }},
        {"play", "ghost", [](const Settings& s) { return boolText(s.ghost); }},
    };
    return options;
}

}  // namespace

std::vector<IniChange> settingsChanges(const Settings& before, const Settings& after)
{
    std::vector<IniChange> changes;
    for (const SavedOption& option : savedOptions()) {
        const std::string value = option.text(after);
        if (value != option.text(before)) {
            changes.push_back({option.section, option.key, value});
        }
    }
    // The keys, by name, an action a line: only the actions whose keys changed.
    for (const Action action : kActions) {
        const std::string value = after.keys.settingsText(action);
        if (value != before.keys.settingsText(action)) {
            changes.push_back({"keys", actionInfo(action).settingsName, value});
        }
    }
    return changes;
}

std::string nameForSettings(const std::string& name)
{
    // Nothing typed: the login name, as a file without a name gives.
    if (name.find_first_not_of(" \t") == std::string::npos) {
        return {};
    }
    const std::string clean = cleanPlayerName(name);
    std::string kept;
    for (const char c : clean) {
        if (c == ';') {
            while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t')) {
                kept.pop_back();
            }
            if (kept.empty()) {
                continue;
            }
        }
        kept += c;
    }
    return readsBackWhole(kept) ? kept : std::string();
}

}  // namespace qel
