// FileReplacement: the temporary file is one descriptor from its exclusive creation to its
// close; the rename is the single step that makes the new contents the file's.
#include "util/FileReplacement.h"

#include "util/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>

namespace qel {

namespace {

// Names tried before giving up: a clash with six random characters is already unlikely, and
// several in a row mean something else is wrong.
constexpr int kTemporaryNameTries = 16;

std::string randomSuffix()
{
    static constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kCharacters - 2);
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        suffix += kCharacters[pick(device)];
    }
    return suffix;
}

// The permission bits of the regular file at `path`, when there is one.
std::optional<mode_t> modeOf(const std::filesystem::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return status.st_mode & 07777;
}

// A new temporary file beside `path`, open for writing; `temporary` names it. O_EXCL: never an
// existing file, nor one through a link.
FileDescriptor createTemporary(const std::filesystem::path& path, mode_t mode, std::filesystem::path& temporary)
{
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        temporary = path;
        temporary += ".new-" + randomSuffix();
        FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (file.isOpen() || errno != EEXIST) {
            return file;
        }
    }
    return FileDescriptor();
}

// Writes the temporary file with the replaced file's mode and flushes it to the disk. The mode
// is set explicitly, since the umask would otherwise take bits the player gave the file.
bool writeDurably(const FileDescriptor& file, std::optional<mode_t> keptMode, const std::string& bytes)
{
    return (!keptMode || ::fchmod(file.fd(), *keptMode) == 0) && file.writeAll(bytes) == 0 &&
           ::fsync(file.fd()) == 0;
}

// Flushes a folder's entries, so that a rename in it survives a crash. True when flushed, or
// when the file system cannot flush a folder at all (EINVAL): there is nothing more to do.
bool syncFolder(const std::filesystem::path& folder)
{
    const FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory.isOpen() && (::fsync(directory.fd()) == 0 || errno == EINVAL);
}

}  // namespace

FileReplace replaceFileWhole(const std::filesystem::path& path, const std::string& bytes, mode_t newFileMode)
{
    const std::optional<mode_t> keptMode = modeOf(path);
    std::filesystem::path temporary;
    FileDescriptor file = createTemporary(path, keptMode.value_or(newFileMode), temporary);
    if (!file.isOpen()) {
        return FileReplace::failed;
    }
    if (!writeDurably(file, keptMode, bytes) || file.close() != 0 ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return FileReplace::failed;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    return syncFolder(folder) ? FileReplace::replaced : FileReplace::notFlushed;
}

}  // namespace qel
