// XdgFolders: where the desktop keeps a program's files in a player's home, the XDG
// base-directory way: the folder an environment variable names when it is an absolute path,
// otherwise its usual place in the home folder. A relative path in either is passed over, as the
// rules ask: the game runs in its data folder, where it would name some other file.
#pragma once

#include <filesystem>
#include <optional>

namespace qel {

// True for a path that starts at the root ("/home/ada"); false for null, "" and relative ones.
bool isAbsolutePath(const char* path);

// The base folder a variable names (`value`, null when unset), or `belowHome` in `home` (the
// value of HOME) when it names none; nothing when neither is an absolute path.
std::optional<std::filesystem::path> xdgBaseFolder(const char* value, const char* home, const char* belowHome);

// The game's own folder for the player's settings: $XDG_CONFIG_HOME/qel (~/.config/qel).
std::optional<std::filesystem::path> gameConfigFolder(const char* xdgConfigHome, const char* home);
// The game's own folder for data it makes for the player (best times, ghost, screenshots when
// there is no Pictures folder): $XDG_DATA_HOME/qel (~/.local/share/qel).
std::optional<std::filesystem::path> gameDataFolder(const char* xdgDataHome, const char* home);

}  // namespace qel
