// FileDescriptor: move-only owner of one open file descriptor, closed exactly once when its
// owner goes. An empty owner (-1) closes nothing.
#pragma once

#include <unistd.h>

#include <utility>

namespace qel {

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over `fd` (from open, mkstemp, ...); -1, a failed call's result, makes an empty owner.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }

    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Closes now; true when there was nothing to close or the close succeeded (a failed close
    // of a written file may mean its data never reached the disk).
    bool close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_ = -1;
};

}  // namespace qel
