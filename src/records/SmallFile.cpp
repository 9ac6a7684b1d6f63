#include "records/SmallFile.h"

#include "util/FileDescriptor.h"
#include "util/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace qel {

namespace {

constexpr mode_t kFileMode = 0644;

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
    return file.isOpen() && writeAll(file.fd(), bytes) && ::fsync(file.fd()) == 0 && file.close() == 0;
}

// Flushes a folder's entries, so that a rename in it survives a crash.
void syncFolder(const std::filesystem::path& folder)
{
    const FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.isOpen()) {
        ::fsync(directory.fd());  // some file systems cannot flush a folder; the rename stands
    }
}

}  // namespace

SmallFileRead readSmallFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    RegularFileRead read = readRegularFile(path.string(), maxBytes);
    switch (read.status) {
    case RegularFileRead::Status::read:
        return {SmallFileRead::State::read, std::move(read.bytes)};
    case RegularFileRead::Status::absent:
        return {SmallFileRead::State::missing, {}};
    case RegularFileRead::Status::unreadable:
        break;
    }
    return {SmallFileRead::State::unreadable, {}};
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
