#include "records/RecordFileUpdate.h"

#include "util/FileLock.h"
#include "util/FileReplacement.h"
#include "util/PrivateFolders.h"

#include <sys/stat.h>

namespace qel {

namespace {

// Records are the player's own, but nothing in them is secret.
constexpr mode_t kRecordFileMode = 0644;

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
    if (!createPrivateFolders(folder)) {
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
    switch (replaceFileWhole(path, *contents, kRecordFileMode)) {
    case FileReplace::replaced:
        break;
    case FileReplace::notFlushed:
        return {RecordFileUpdate::Result::notFlushed, folder};
    case FileReplace::failed:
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
