// DataFolder: the run folder's rule first, then the install's layout as the build was configured.
#include "util/DataFolder.h"

#include <system_error>

// cmake/Install.cmake computes it from CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR.
#ifndef QEL_INSTALLED_DATA_FOLDER
#error "QEL_INSTALLED_DATA_FOLDER, the data folder relative to the installed program's, is not defined"
#endif
#ifndef QEL_INSTALLED_LOCALE_FOLDER
#error "QEL_INSTALLED_LOCALE_FOLDER, the catalogue folder relative to the installed program's, is not defined"
#endif

namespace qel {

namespace {

bool isRunFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder / "assets", error);
}

// `relative` taken from `folder`, normalised.
std::filesystem::path folderFrom(const std::filesystem::path& folder, const std::filesystem::path& relative)
{
    std::filesystem::path joined = (folder / relative).lexically_normal();
    // "a/b/." and "a/b/" normalise to "a/b/": the folder itself, without the trailing separator.
    return joined.has_filename() ? joined : joined.parent_path();
}

}  // namespace

std::filesystem::path dataFolderFor(const std::filesystem::path& executable,
                                    const std::filesystem::path& installedDataFolder)
{
    const std::filesystem::path folder = executable.parent_path();
    return isRunFolder(folder) ? folder : folderFrom(folder, installedDataFolder);
}

std::filesystem::path catalogueFolderFor(const std::filesystem::path& executable,
                                         const std::filesystem::path& installedCatalogueFolder)
{
    const std::filesystem::path folder = executable.parent_path();
    return isRunFolder(folder) ? folder / "locale" : folderFrom(folder, installedCatalogueFolder);
}

std::filesystem::path catalogueFolderFor(const std::filesystem::path& executable)
{
    return catalogueFolderFor(executable, QEL_INSTALLED_LOCALE_FOLDER);
}

std::filesystem::path runningExecutable()
{
    std::error_code error;
    // The kernel's link names the executable itself, whatever symlink or relative path
    // started it.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

std::filesystem::path dataFolderFor(const std::filesystem::path& executable)
{
    return dataFolderFor(executable, QEL_INSTALLED_DATA_FOLDER);
}

void enterDataFolder()
{
    const std::filesystem::path executable = runningExecutable();
    if (executable.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::current_path(dataFolderFor(executable), error);
}

}  // namespace qel
