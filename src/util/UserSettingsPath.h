// UserSettingsPath: where a player keeps their own settings, the desktop's way
// ($XDG_CONFIG_HOME/qel/settings.ini, ~/.config/qel/settings.ini by default).
#pragma once

#include <filesystem>
#include <optional>

namespace qel {

// The user's settings file for the given values of XDG_CONFIG_HOME and HOME (null when
// unset): $XDG_CONFIG_HOME/qel/settings.ini when that is an absolute path, otherwise
// $HOME/.config/qel/settings.ini when HOME is one; nothing when neither is. A relative path
// in either is passed over, as the desktop's rules ask: the game runs in its data folder, where
// it would name some other file.
std::optional<std::filesystem::path> userSettingsPath(const char* xdgConfigHome, const char* home);

// The same for this process's environment. The path is only ever read as a settings file.
std::optional<std::filesystem::path> userSettingsPath();

}  // namespace qel
