// RegularFile: reads a small file a player may have put anywhere, without hanging on what is no
// file (a FIFO, a device such as /dev/zero) and without taking in more than a limit.
#pragma once

#include <cstddef>
#include <string>

namespace qel {

struct RegularFileRead {
    enum class Status {
        read,        // `bytes` holds the whole file
        absent,      // nothing is at the path (a dangling symbolic link included)
        unreadable,  // something is there but it is no regular file, is over the limit, or cannot be read
    };
    Status status = Status::absent;
    std::string bytes;
};

// The bytes of the regular file at `path` (symbolic links followed) when it holds at most
// `maxBytes`. The file is opened without waiting (so a FIFO never blocks) and judged by what
// was opened, not by an earlier look at the path; at most `maxBytes` + 1 bytes are read.
RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace qel
