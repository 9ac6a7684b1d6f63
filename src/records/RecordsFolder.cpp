/*
 * Leaves the choice of folder to gameDataFolder(); only the overload without arguments reads the
 * environment, so the other works on whatever values it is given.
 */
#include "records/RecordsFolder.h"

#include "util/XdgFolders.h"

#include <cstdlib>

namespace qel {

std::optional<std::filesystem::path> recordsFolder(const char* xdgDataHome, const char* home)
{
    return gameDataFolder(xdgDataHome, home);
}

std::optional<std::filesystem::path> recordsFolder()
{
    return recordsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace qel
