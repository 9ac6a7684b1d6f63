// FileDescriptor: move-only owner of one open POSIX file descriptor, closed exactly once: when
// its owner goes, or earlier by close(), which says whether the system finished the file. The
// game's writers put whole files through writeAll.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <utility>

#include <unistd.h>

namespace qel {

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over `fd` as open() returned it; a negative value (a failed open) owns nothing.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

    // Writes every byte of `bytes`, going on after interruptions and short writes: 0, or the
    // system's error number (EIO for a write that makes no progress, so the loop cannot spin).
    int writeAll(std::string_view bytes) const
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return written < 0 ? errno : EIO;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return 0;
    }

    // Closes the descriptor now: 0, or the system's error number when the close failed (a
    // write it could not finish, on a network file system). Owns nothing afterwards.
    int close()
    {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int fd_ = -1;
};

}  // namespace qel
