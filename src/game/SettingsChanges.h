// SettingsChanges: the options a player changed in the game, as the values to put into their
// settings file: only those that differ from what the files gave, each under the section and
// key the settings are read from, written the way the shipped file writes them.
#pragma once

#include "game/Settings.h"
#include "util/IniChanges.h"

#include <string>
#include <vector>

namespace qel {

// The values of `after` that differ from `before`, among those the options screen sets.
std::vector<IniChange> settingsChanges(const Settings& before, const Settings& after);

// A player's name as the settings file can hold it and read back whole: cleaned as every name
// is, with no space before a ';' and none at its start (the file would take the rest for a
// comment). Empty for a name of nothing but spaces (the login name is used then) or one
// that could still not be read back.
std::string nameForSettings(const std::string& name);

}  // namespace qel
