// SmallFile: a records file read whole, with a cap on what is read; it is replaced whole through
// util/FileReplacement.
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

}  // namespace qel
