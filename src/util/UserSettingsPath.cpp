/*
 * Only builds the path from gameConfigFolder's answer; whether the file exists is not checked.
 */
#include "util/UserSettingsPath.h"

#include "util/XdgFolders.h"

#include <cstdlib>

namespace qel {

std::optional<std::filesystem::path> userSettingsPath(const char* xdgConfigHome, const char* home)
{
    const std::optional<std::filesystem::path> folder = gameConfigFolder(xdgConfigHome, home);
    // Without a folder the result stays empty, never a bare relative "settings.ini".
    return folder ? std::optional(*folder / "settings.ini") : std::nullopt;
}

std::optional<std::filesystem::path> userSettingsPath()
{
    return userSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace qel
