#include "records/RecordFileUpdate.h"

#include "records/FileLock.h"

#include <sys/stat.h>

#include <cerrno>

namespace qel {

namespace {

constexpr mode_t kFolderMode = 0700;

// Makes every missing folder on the way to `folder`; true when it is a folder at the end.
bool createFolders(const std::filesystem::path& folder)
{
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), kFolderMode) != 0 && errno != EEXIST) {
            return false;
        }
    }
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

RecordFileUpdate cannotWrite(std::filesystem::path path)
{
    return {RecordFileUpdate::Result::cannotWrite, std::move(path)};
}

}  // namespace

RecordFileUpdate updateRecordFile(const std::filesystem::path& folder, const RecordFile& file,
                                  const RecordRevision& revise)
{
    if (!createFolders(folder)) {
        return cannotWrite(folder);
    }
    const std::filesystem::path lockPath = folder / file.lockName;
    const std::optional<FileLock> lock = FileLock::acquire(lockPath);
    if (!lock) {
        return cannotWrite(lockPath);
    }
    const std::optional<std::string> contents = revise(readSmallFile(folder / file.fileName, file.maxBytes));
    if (!contents) {
        return {RecordFileUpdate::Result::leftAsItWas, {}};
    }
    if (!replaceSmallFile(folder, file.fileName, *contents)) {
        return cannotWrite(folder / file.fileName);
    }
    return {RecordFileUpdate::Result::replaced, {}};
}

}  // namespace qel
