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

// A link where the file should be: the game reads through it, but a rename would put a file of
// its own in the link's place and cut the player's linked copy off from every later record.
bool isLink(const std::filesystem::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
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
    const std::filesystem::path path = folder / file.fileName;
    if (isLink(path)) {
        return cannotWrite(path);
    }
    const std::optional<std::string> contents = revise(readSmallFile(path, file.maxBytes));
    if (!contents) {
        return {RecordFileUpdate::Result::leftAsItWas, {}};
    }
    switch (replaceSmallFile(folder, file.fileName, *contents)) {
    case SmallFileReplace::replaced:
        break;
    case SmallFileReplace::notFlushed:
        return {RecordFileUpdate::Result::notFlushed, folder};
    case SmallFileReplace::failed:
        return cannotWrite(path);
    }
    return {RecordFileUpdate::Result::replaced, {}};
}

std::string updateProblem(const RecordFileUpdate& update)
{
    switch (update.result) {
    case RecordFileUpdate::Result::cannotWrite:
        return update.failedPath.string() + " cannot be written";
    case RecordFileUpdate::Result::notFlushed:
        return update.failedPath.string() + " could not be flushed to the disk";
    case RecordFileUpdate::Result::replaced:
    case RecordFileUpdate::Result::leftAsItWas:
        break;
    }
    return {};
}

}  // namespace qel
