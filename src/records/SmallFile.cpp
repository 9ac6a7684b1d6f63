#include "records/SmallFile.h"

#include "util/FileDescriptor.h"
#include "util/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qel {

namespace {

constexpr mode_t kFileMode = 0644;

// Writes the temporary file and flushes it to the disk.
bool writeDurably(const std::filesystem::path& path, const std::string& bytes)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kFileMode));
    return file.isOpen() && file.writeAll(bytes) == 0 && ::fsync(file.fd()) == 0 && file.close() == 0;
}

// Flushes a folder's entries, so that a rename in it survives a crash. True when flushed, or
// when the file system cannot flush a folder at all (EINVAL): there is nothing more to do.
bool syncFolder(const std::filesystem::path& folder)
{
    const FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory.isOpen() && (::fsync(directory.fd()) == 0 || errno == EINVAL);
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

SmallFileReplace replaceSmallFile(const std::filesystem::path& folder, const std::string& name,
                                  const std::string& bytes)
{
    const std::filesystem::path target = folder / name;
    const std::filesystem::path temporary = folder / (name + ".new");
    if (!writeDurably(temporary, bytes) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return SmallFileReplace::failed;
    }
    return syncFolder(folder) ? SmallFileReplace::replaced : SmallFileReplace::notFlushed;
}

}  // namespace qel
