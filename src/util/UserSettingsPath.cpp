#include "util/UserSettingsPath.h"

#include <cstdlib>

namespace qel {

namespace {

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::optional<std::filesystem::path> userSettingsPath(const char* xdgConfigHome, const char* home)
{
    if (isAbsolute(xdgConfigHome)) {
        return std::filesystem::path(xdgConfigHome) / "qel" / "settings.ini";
    }
    if (isAbsolute(home)) {
        return std::filesystem::path(home) / ".config" / "qel" / "settings.ini";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> userSettingsPath()
{
    return userSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace qel
