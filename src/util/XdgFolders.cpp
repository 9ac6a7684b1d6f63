/*
 * Both game folders follow one rule, xdgBaseFolder, which only joins paths: nothing on disk is
 * checked or created.
 */
#include "util/XdgFolders.h"

namespace qel {

namespace {

constexpr char kGameFolder[] = "qel";

}  // namespace

bool isAbsolutePath(const char* path)
{
    // The null test must come first; "" fails too, its first character being the terminator.
    return path != nullptr && path[0] == '/';
}

std::optional<std::filesystem::path> xdgBaseFolder(const char* value, const char* home, const char* belowHome)
{
    if (isAbsolutePath(value)) {
        return std::filesystem::path(value);
    }
    if (isAbsolutePath(home)) {
        // belowHome must be relative: joining an absolute path with / would discard home.
        return std::filesystem::path(home) / belowHome;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> gameConfigFolder(const char* xdgConfigHome, const char* home)
{
    std::optional<std::filesystem::path> base = xdgBaseFolder(xdgConfigHome, home, ".config");
    return base ? std::optional(*base / kGameFolder) : std::nullopt;
}

std::optional<std::filesystem::path> gameDataFolder(const char* xdgDataHome, const char* home)
{
    // With xdgDataHome null and home "/home/ada", the result is /home/ada/.local/share/qel.
    std::optional<std::filesystem::path> base = xdgBaseFolder(xdgDataHome, home, ".local/share");
    return base ? std::optional(*base / kGameFolder) : std::nullopt;
}

}  // namespace qel
