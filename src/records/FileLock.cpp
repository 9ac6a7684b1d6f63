/*
 * Opens or creates the lock file, then blocks in flock until the exclusive lock is held; a failure
 * at either point gives an empty optional.
 */
#include "records/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace qel {

namespace {

constexpr mode_t kLockFileMode = 0644;

}  // namespace

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& path)
{
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kLockFileMode));
    if (!file.isOpen()) {
        return std::nullopt;
    }
    int locked = 0;
    // A signal can interrupt the wait; EINTR just tries again.
    while ((locked = ::flock(file.fd(), LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        return std::nullopt;
    }
    return FileLock(std::move(file));
}

}  // namespace qel
