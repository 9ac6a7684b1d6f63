// ScreenshotFolder: where the player's screenshots go, the desktop's way: a Qel folder in their
// Pictures folder (as xdg-user-dir names it), or the game's own data folder when they have none.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qel {

// The desktop's list of the player's folders for the given values of XDG_CONFIG_HOME and HOME
// (null when unset): $XDG_CONFIG_HOME/user-dirs.dirs when that is an absolute path, otherwise
// $HOME/.config/user-dirs.dirs when HOME is one; nothing when neither is.
std::optional<std::filesystem::path> userDirsFilePath(const char* xdgConfigHome, const char* home);

// The Pictures folder that the contents of a user-dirs.dirs file name, read as xdg-user-dir
// reads it: shell-style lines XDG_PICTURES_DIR="$HOME/Pictures", the value quoted and either
// $HOME, $HOME/ and a path below it, or an absolute path; `#` starts a comment; the last line
// that names one wins. A line that does not parse (an unterminated quote, a relative path,
// another variable, $HOME while `home` is no absolute path) is passed over.
std::optional<std::filesystem::path> picturesFolderFromUserDirs(const std::string& userDirs, const char* home);

// What the choice of the screenshot folder depends on.
struct ScreenshotPlaces {
    const char* home = nullptr;         // HOME, null when unset
    const char* xdgDataHome = nullptr;  // XDG_DATA_HOME, null when unset
    // The contents of the user-dirs.dirs file; nothing when there is none or it cannot be read.
    std::optional<std::string> userDirs;
    bool homeHasPicturesFolder = false;  // $HOME/Pictures is a folder
};

// The folder screenshots are saved in: Qel in the Pictures folder user-dirs.dirs names;
// otherwise $HOME/Pictures/Qel when $HOME/Pictures is a folder; otherwise the game's data
// folder, $XDG_DATA_HOME/qel/screenshots ($HOME/.local/share/qel/screenshots when XDG_DATA_HOME
// is unset, empty or relative). Nothing when none of these can be named (no absolute HOME and
// nothing absolute in its place). The folder need not exist yet.
std::optional<std::filesystem::path> screenshotFolder(const ScreenshotPlaces& places);

// The same for this process's environment, reading its user-dirs.dirs and looking for
// ~/Pictures now.
std::optional<std::filesystem::path> screenshotFolder();

}  // namespace qel
