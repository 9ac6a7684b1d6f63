// SmallFile: a small data file read whole, with a cap on what is read, and replaced whole so
// that a reader or a crash only ever sees the old contents or the new.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace qel {

struct SmallFileRead {
    enum class State {
        missing,     // no file there (nor, perhaps, its folder)
        read,        // `bytes` holds the whole file
        unreadable,  // there, but not a regular file, not readable, or larger than the cap
    };
    State state = State::missing;
    std::string bytes;
};

// Reads the file at `path` whole when it holds at most `maxBytes` bytes. Never blocks on a
// special file (a pipe stands where the file should), and never reads more than `maxBytes` + 1
// bytes whatever the file's size.
SmallFileRead readSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

enum class SmallFileReplace {
    replaced,    // the file holds the new bytes, and so it stays after a crash
    notFlushed,  // the file holds them, but its folder could not be flushed: a crash may undo it
    failed,      // a step before the rename failed: the old file stands as it was
};

// Replaces `folder`/`name` with `bytes`: writes them to `folder`/`name`.new, flushes that to
// the disk, renames it over the file and flushes the folder, so that the file is at every
// moment either the old one or the new one, whole. The temporary name is fixed, so the caller
// must hold the file's lock (see FileLock) while it replaces it.
SmallFileReplace replaceSmallFile(const std::filesystem::path& folder, const std::string& name,
                                  const std::string& bytes);

}  // namespace qel
