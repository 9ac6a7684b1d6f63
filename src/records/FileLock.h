// FileLock: an exclusive advisory lock (flock) on a lock file, held from construction until
// the owner goes; writers of a records file queue on the lock file beside it.
#pragma once

#include "util/FileDescriptor.h"

#include <filesystem>
#include <optional>

namespace qel {

// The lock file is never renamed: a lock on the data file itself would stay with the old file
// once a writer renames a new one over it, and the next writer would then read stale data.
class FileLock {
public:
    // Opens (creating it when missing) the lock file at `path` and waits until this process
    // holds its lock; nothing when the file cannot be opened or locked.
    static std::optional<FileLock> acquire(const std::filesystem::path& path);

    // Closing the lock file's descriptor gives the lock up.
    FileLock(FileLock&&) noexcept = default;
    FileLock& operator=(FileLock&&) noexcept = default;

private:
    explicit FileLock(FileDescriptor file) : file_(std::move(file)) {}

    FileDescriptor file_;
};

}  // namespace qel
