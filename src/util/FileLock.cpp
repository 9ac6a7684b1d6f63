#include "util/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace qel {

namespace {

constexpr mode_t kLockFileMode = 0644;

// Never through a link (O_NOFOLLOW), and never waiting for a writer should a FIFO stand where
// the lock file should (O_NONBLOCK).
constexpr int kLockOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;

// Read-write first: on an NFS home an exclusive flock needs a file open for writing. Read-only
// when the player may not write the file (one left by a game run as someone else) or its file
// system is read-only: elsewhere a lock needs only read access.
FileDescriptor openLockFile(const std::filesystem::path& path)
{
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | kLockOpenFlags, kLockFileMode));
    if (!file.isOpen() && (errno == EACCES || errno == EROFS)) {
        file = FileDescriptor(::open(path.c_str(), O_RDONLY | kLockOpenFlags));
    }
    return file;
}

}  // namespace

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& path)
{
    FileDescriptor file = openLockFile(path);
    if (!file.isOpen()) {
        return std::nullopt;
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + kLockWait;
    for (;;) {
        if (::flock(file.fd(), LOCK_EX | LOCK_NB) == 0) {
            return FileLock(std::move(file));
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUpAt) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kLockRetry);
    }
}

}  // namespace qel
