// RecordsFolder: where the game keeps what it records of the player's runs (the best times and
// the best run's ghost): the desktop's data folder, $XDG_DATA_HOME/qel (~/.local/share/qel).
#pragma once

#include <filesystem>
#include <optional>

namespace qel {

// The files in the records folder. Each data file has a lock file beside it that is never
// renamed, so that writers queue on it even while the data file itself is replaced.
inline constexpr const char* kTimesFileName = "times.txt";
inline constexpr const char* kTimesLockName = "times.lock";
inline constexpr const char* kGhostFileName = "best.ghost";
inline constexpr const char* kGhostLockName = "best.ghost.lock";

// Why there is no records folder, for the game's warnings and `qel --times`.
inline constexpr const char* kNoRecordsFolder = "neither XDG_DATA_HOME nor HOME names a folder";

// The records folder for the given values of XDG_DATA_HOME and HOME (null when unset):
// $XDG_DATA_HOME/qel when that is an absolute path, otherwise $HOME/.local/share/qel when HOME
// is one; nothing when neither is. A relative path in either is passed over, as the desktop's
// rules ask: the game runs in its data folder, where it would name some other place.
std::optional<std::filesystem::path> recordsFolder(const char* xdgDataHome, const char* home);

// The same for this process's environment. The folder may not exist yet: writers create it.
std::optional<std::filesystem::path> recordsFolder();

}  // namespace qel
