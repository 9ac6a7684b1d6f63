// IniFileWrite: the order of the steps matters: the folder first (the lock file lives in it),
// then the lock, then the links followed and the file read, edited and replaced under it.
#include "util/IniFileWrite.h"

#include "util/FileLock.h"
#include "util/FileReplacement.h"
#include "util/LayeredIni.h"
#include "util/PrivateFolders.h"
#include "util/RegularFile.h"

#include <optional>

namespace qel {

namespace {

// As editors create files: readable by all, writable by those the umask lets.
constexpr mode_t kNewFileMode = 0666;

// As the system gives up on a chain of links (ELOOP).
constexpr int kMaxLinks = 40;

IniFileWrite failed(IniFileWrite::Result result, std::filesystem::path path)
{
    return {result, std::move(path), {}};
}

// The file a link at `path` leads to, link after link (a relative link read from its own
// folder); `path` itself when it is no link or is not there. Nothing when the links go round.
std::optional<std::filesystem::path> followLinks(std::filesystem::path path)
{
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

}  // namespace

IniFileWrite writeIniChanges(const std::filesystem::path& path, const std::vector<IniChange>& changes)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!createPrivateFolders(folder)) {
        return failed(IniFileWrite::Result::cannotWrite, folder);
    }
    const std::filesystem::path lockPath = folder / (path.filename().string() + ".lock");
    const std::optional<FileLock> lock = FileLock::acquire(lockPath);
    if (!lock) {
        return failed(IniFileWrite::Result::cannotWrite, lockPath);
    }
    const std::optional<std::filesystem::path> file = followLinks(path);
    if (!file) {
        return failed(IniFileWrite::Result::unreadable, path);
    }
    const RegularFileRead read = readRegularFile(file->string(), kMaxIniFileBytes);
    if (read.status == RegularFileRead::Status::unreadable) {
        return failed(IniFileWrite::Result::unreadable, *file);
    }
    IniChangesResult edited = applyIniChanges(read.bytes, changes);
    IniFileWrite write{IniFileWrite::Result::unchanged, {}, std::move(edited.refused)};
    if (edited.text == read.bytes) {
        return write;
    }
    switch (replaceFileWhole(*file, edited.text, kNewFileMode)) {
    case FileReplace::replaced:
        write.result = IniFileWrite::Result::written;
        break;
    case FileReplace::notFlushed:
        write.result = IniFileWrite::Result::notFlushed;
        write.failedPath = file->parent_path();
        break;
    case FileReplace::failed:
        write.result = IniFileWrite::Result::cannotWrite;
        write.failedPath = *file;
        break;
    }
    return write;
}

std::string iniWriteProblem(const IniFileWrite& write)
{
    switch (write.result) {
    case IniFileWrite::Result::unreadable:
        return write.failedPath.string() + " cannot be read";
    case IniFileWrite::Result::cannotWrite:
        return write.failedPath.string() + " cannot be written";
    case IniFileWrite::Result::notFlushed:
        return write.failedPath.string() + " could not be flushed to the disk";
    case IniFileWrite::Result::written:
    case IniFileWrite::Result::unchanged:
        break;
    }
    return {};
}

}  // namespace qel
