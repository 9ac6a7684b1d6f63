#include "records/SmallFile.h"

#include "records/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace qel {

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;
constexpr mode_t kFileMode = 0644;

// read() until `count` bytes or the end of the file, past interruptions; false on an error.
bool readUpTo(int fd, std::size_t count, std::string& out)
{
    out.clear();
    while (out.size() < count) {
        const std::size_t start = out.size();
        out.resize(start + std::min(kReadChunk, count - start));
        const ssize_t got = ::read(fd, out.data() + start, out.size() - start);
        if (got < 0 && errno == EINTR) {
            out.resize(start);
            continue;
        }
        if (got <= 0) {
            out.resize(start);
            return got == 0;
        }
        out.resize(start + static_cast<std::size_t>(got));
    }
    return true;
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

// Writes the temporary file and flushes it to the disk.
bool writeDurably(const std::filesystem::path& path, const std::string& bytes)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kFileMode));
    return file && writeAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.close();
}

// Flushes a folder's entries, so that a rename in it survives a crash.
void syncFolder(const std::filesystem::path& folder)
{
    const FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory) {
        ::fsync(directory.get());  // some file systems cannot flush a folder; the rename stands
    }
}

}  // namespace

SmallFileRead readSmallFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    SmallFileRead result;
    // Non-blocking, so that opening a pipe that stands in the file's place does not wait for a
    // writer; regular files read as ever.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const int openError = errno;
    if (!file) {
        result.state = openError == ENOENT || openError == ENOTDIR ? SmallFileRead::State::missing
                                                                   : SmallFileRead::State::unreadable;
        return result;
    }
    struct stat status {};
    const bool regular = ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode);
    // One byte past the cap tells a file at the cap from a larger one.
    if (!regular || !readUpTo(file.get(), maxBytes + 1, result.bytes) || result.bytes.size() > maxBytes) {
        result.bytes.clear();
        result.state = SmallFileRead::State::unreadable;
        return result;
    }
    result.state = SmallFileRead::State::read;
    return result;
}

bool replaceSmallFile(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    const std::filesystem::path target = folder / name;
    const std::filesystem::path temporary = folder / (name + ".new");
    if (!writeDurably(temporary, bytes) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

}  // namespace qel
