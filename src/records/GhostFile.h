// GhostFile: the best run's ghost on disk, best.ghost in the records folder (format in
// GhostFormat.h), loaded at a game's start and saved when a win is a new best time.
#pragma once

#include "records/Ghost.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qel {

struct GhostFileRead {
    enum class State {
        missing,  // no file: simply no ghost
        loaded,   // `ghost` holds the file's ghost
        refused,  // the file cannot be read, or breaks a rule of the format
    };
    State state = State::missing;
    Ghost ghost;
};

// Reads the ghost file at `path`.
GhostFileRead readGhostFile(const std::filesystem::path& path);

struct GhostLoad {
    std::optional<Ghost> ghost;
    // One line for the game to print on standard output, or empty:
    //   WARNING: <ghost file> is not a ghost this game can read; no ghost is shown.
    std::string warning;
};

// The ghost of the records `folder` (nothing: no folder, and so no ghost). A missing file is
// no ghost and no warning. The caller prints the warning, once. No lock is needed, since a
// writer replaces the file whole.
GhostLoad loadGhost(const std::optional<std::filesystem::path>& folder);

struct GhostSave {
    bool saved = false;  // the file now holds this ghost
    // One line for the game to print on standard output, or empty when the ghost was saved or
    // left out because the file's ghost is as fast or faster, or because the run is too long
    // for a ghost (see kMaxGhostSeconds):
    //   WARNING: <ghost file> is not a ghost this game can read; this run's ghost is not kept.
    //   WARNING: <folder, lock or ghost file> cannot be written; this run's ghost is not kept.
    //   WARNING: <folder> could not be flushed to the disk; this run's ghost may not survive a crash.
    // (saved all the same). The lock is "cannot be written" also when another game kept it past
    // FileLock::kLockWait, and the ghost file when a link stands in its place.
    std::string warning;
};

// Saves `ghost` (the run that just became the new best time) as the records `folder`'s ghost,
// creating the folder when missing, unless the file already holds a ghost as fast or faster:
// the file is read again under its lock, so that of two games ending at once the better ghost
// stays. A file this game cannot read is never written over. Without a folder nothing is saved
// and nothing said: recording the time has warned already.
GhostSave saveGhost(const std::optional<std::filesystem::path>& folder, const Ghost& ghost);

}  // namespace qel
