// DataFolder: where the game's data lies, found from the executable's own place so that the
// working directory it is started from does not matter (a launcher starts it from the home
// folder, a player from anywhere).
#pragma once

#include <filesystem>

namespace qel {

// The data folder of the executable at `executable`: its own folder when that holds assets/
// (the build's run folder, an unpacked archive), otherwise `installedDataFolder` taken from its
// folder (an installed game: ../share/qel, or ../share/games/qel, as the install was laid out).
// Only looks at the file system; the folder is not checked further.
std::filesystem::path dataFolderFor(const std::filesystem::path& executable,
                                    const std::filesystem::path& installedDataFolder);

// The same, with the installed data folder this build was configured for: the relative path
// from the install's program folder to its data folder, compiled in (QEL_INSTALLED_DATA_FOLDER).
std::filesystem::path dataFolderFor(const std::filesystem::path& executable);

// The folder of the translation catalogues (<folder>/<language>/LC_MESSAGES/qel.mo) of the
// executable at `executable`, by the data folder's rule: locale/ in its own folder when that
// holds assets/, otherwise `installedCatalogueFolder` taken from its folder (../share/locale).
std::filesystem::path catalogueFolderFor(const std::filesystem::path& executable,
                                         const std::filesystem::path& installedCatalogueFolder);

// The same, with the installed catalogue folder this build was configured for
// (QEL_INSTALLED_LOCALE_FOLDER, relative to the install's program folder).
std::filesystem::path catalogueFolderFor(const std::filesystem::path& executable);

// The running executable's own path, or an empty path when it cannot be found (no /proc).
std::filesystem::path runningExecutable();

// Makes the running executable's data folder the working directory, so that every file the
// game opens keeps its relative path. When the executable cannot be found (no /proc) or the
// folder cannot be entered, the working directory stays as it is and the game reports the
// files it then misses as it always does.
void enterDataFolder();

}  // namespace qel
