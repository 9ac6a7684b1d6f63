// DataFolder: the run folder's rule first, then the install's layout as the build was configured.
#include "util/DataFolder.h"

#include <system_error>

// cmake/Install.cmake computes it from CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR.
#ifndef QEL_INSTALLED_DATA_FOLDER
#error "QEL_INSTALLED_DATA_FOLDER, the data folder relative to the installed program's, is not defined"
#endif

namespace qel {

std::filesystem::path dataFolderFor(const std::filesystem::path& executable,
                                    const std::filesystem::path& installedDataFolder)
{
    const std::filesystem::path folder = executable.parent_path();
    std::error_code error;
    if (std::filesystem::is_directory(folder / "assets", error)) {
        return folder;
    }
    std::filesystem::path data = (folder / installedDataFolder).lexically_normal();
    // "a/b/." and "a/b/" normalise to "a/b/": the folder itself, without the trailing separator.
    return data.has_filename() ? data : data.parent_path();
}

std::filesystem::path dataFolderFor(const std::filesystem::path& executable)
{
    return dataFolderFor(executable, QEL_INSTALLED_DATA_FOLDER);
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
