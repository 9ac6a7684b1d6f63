// FileLock: an exclusive advisory lock (flock) on a lock file, held from construction until
// the owner goes; the writers of a file (a records file, the player's settings) queue on the
// lock file beside it.
#pragma once

#include "util/FileDescriptor.h"

#include <chrono>
#include <filesystem>
#include <optional>

namespace qel {

// The lock file is never renamed: a lock on the data file itself would stay with the old file
// once a writer renames a new one over it, and the next writer would then read stale data.
class FileLock {
public:
    // How long acquire() waits for another game to let the lock go, and how often it asks.
    // Bounded: a game that holds the lock and is stopped (Ctrl+Z, a debugger, a hung network
    // home) must not keep this one from playing on.
    static constexpr std::chrono::milliseconds kLockWait{2000};
    static constexpr std::chrono::milliseconds kLockRetry{20};

    // Opens the lock file at `path` (creating it when missing; read-only when the player may
    // not write it; never through a link) and takes its lock, waiting at most kLockWait for
    // another holder; nothing when the file cannot be opened or the lock is not had in time.
    static std::optional<FileLock> acquire(const std::filesystem::path& path);

    // Closing the lock file's descriptor gives the lock up.
    FileLock(FileLock&&) noexcept = default;
    FileLock& operator=(FileLock&&) noexcept = default;

private:
    explicit FileLock(FileDescriptor file) : file_(std::move(file)) {}

    FileDescriptor file_;
};

}  // namespace qel
