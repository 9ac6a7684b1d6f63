// RecordFileUpdate: the one way a records file is changed, shared by the times and the ghost:
// read again under the file's lock, revised by the caller, replaced whole.
#pragma once

#include "records/SmallFile.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace qel {

// A records file: its name and its lock file's name in the records folder, and the most bytes
// a file of its kind can hold (a larger one is unreadable).
struct RecordFile {
    const char* fileName;
    const char* lockName;
    std::size_t maxBytes;
};

// From the file as it is now (missing, read, unreadable), the contents to replace it with, or
// nothing to leave it exactly as it is.
using RecordRevision = std::function<std::optional<std::string>(const SmallFileRead& current)>;

struct RecordFileUpdate {
    enum class Result {
        replaced,     // the file now holds the revision's contents
        notFlushed,   // it holds them, but `failedPath` (the folder) could not be flushed after
        leftAsItWas,  // the revision chose to leave the file
        cannotWrite,  // `failedPath` (the folder, the lock file or the file) could not be written
    };
    Result result = Result::leftAsItWas;
    std::filesystem::path failedPath;
};

// Creates `folder` and its missing parents (0700, as the desktop's data folders are), takes the
// file's lock, reads the file, asks `revise` and writes what it returns (see replaceFileWhole);
// the lock is given up before this returns. Two games ending at once queue on the lock, and
// each sees what the other wrote; a game that keeps the lock past FileLock::kLockWait makes
// this one give up (cannotWrite, the lock file). A link in the file's place is never replaced
// (cannotWrite, the file): the player's linked copy would stay behind without a word.
RecordFileUpdate updateRecordFile(const std::filesystem::path& folder, const RecordFile& file,
                                  const RecordRevision& revise);

// What went wrong with an update, as the warnings of both records files begin (after "WARNING: "):
// "<failedPath> cannot be written" or "<failedPath> could not be flushed to the disk"; empty
// when nothing did. The caller adds what that means for the run.
std::string updateProblem(const RecordFileUpdate& update);

}  // namespace qel
