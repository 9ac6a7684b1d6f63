/*
 * Walks the path from its first part down, making each folder in turn.
 */
#include "util/PrivateFolders.h"

#include <sys/stat.h>

#include <cerrno>

namespace qel {

namespace {

constexpr mode_t kFolderMode = 0700;

}  // namespace

bool createPrivateFolders(const std::filesystem::path& folder)
{
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        // EEXIST also comes back for a plain file, so the closing is_directory check decides.
        if (::mkdir(partial.c_str(), kFolderMode) != 0 && errno != EEXIST) {
            return false;
        }
    }
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

}  // namespace qel
