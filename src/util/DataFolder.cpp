#include "util/DataFolder.h"

#include <system_error>

namespace qel {

std::filesystem::path dataFolderFor(const std::filesystem::path& executable)
{
    const std::filesystem::path folder = executable.parent_path();
    std::error_code error;
    if (std::filesystem::is_directory(folder / "assets", error)) {
        return folder;
    }
    return (folder / ".." / "share" / "qel").lexically_normal();
}

void enterDataFolder()
{
    std::error_code error;
    // The kernel's link names the executable itself, whatever symlink or relative path
    // started it.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return;
    }
    std::filesystem::current_path(dataFolderFor(executable), error);
}

}  // namespace qel
