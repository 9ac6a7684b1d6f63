#include "records/RecordsFolder.h"

#include <cstdlib>

namespace qel {

namespace {

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::optional<std::filesystem::path> recordsFolder(const char* xdgDataHome, const char* home)
{
    if (isAbsolute(xdgDataHome)) {
        return std::filesystem::path(xdgDataHome) / "qel";
    }
    if (isAbsolute(home)) {
        return std::filesystem::path(home) / ".local" / "share" / "qel";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> recordsFolder()
{
    return recordsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace qel
