// RegularFile: one descriptor, opened without waiting, checked with fstat and read up to the
// limit; it is closed on every path out.
#include "util/RegularFile.h"

#include "util/FileDescriptor.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qel {

namespace {

using Status = RegularFileRead::Status;

RegularFileRead failed(Status status)
{
    return RegularFileRead{status, {}};
}

}  // namespace

RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes)
{
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer. O_NOCTTY: a terminal named
    // here never becomes the game's controlling terminal.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0) {
        return failed(errno == ENOENT || errno == ENOTDIR ? Status::absent : Status::unreadable);
    }
    struct stat status {};
    if (fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<unsigned long long>(status.st_size) > maxBytes) {
        return failed(Status::unreadable);
    }
    // The size may have changed since fstat, and some files (those under /proc) report none:
    // the reads themselves stop one byte past the limit.
    RegularFileRead result{Status::read, {}};
    char buffer[16384];
    while (result.bytes.size() <= maxBytes) {
        const size_t wanted = std::min(sizeof buffer, maxBytes + 1 - result.bytes.size());
        const ssize_t count = read(file.fd(), buffer, wanted);
        if (count == 0) {
            return result;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failed(Status::unreadable);
        }
        result.bytes.append(buffer, static_cast<size_t>(count));
    }
    return failed(Status::unreadable);
}

}  // namespace qel
