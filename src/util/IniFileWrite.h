// IniFileWrite: puts changed values into an INI file on disk (the player's settings file) the
// safe way: read again under the file's lock, edited as text (IniChanges), replaced whole.
#pragma once

#include "util/IniChanges.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qel {

struct IniFileWrite {
    enum class Result {
        written,      // the file holds the changes
        unchanged,    // it already gave every value, or every change was refused: nothing written
        notFlushed,   // written, but `failedPath` (the folder) could not be flushed: a crash may undo it
        unreadable,   // `failedPath` is there but is no regular file, too large or not readable
        cannotWrite,  // `failedPath` (the folder, the lock file or the file) could not be written
    };
    Result result = Result::unchanged;
    std::filesystem::path failedPath;
    std::vector<RefusedIniChange> refused;  // the changes left out, as applyIniChanges gives them
};

// Applies `changes` to the INI file at `path` (see applyIniChanges), keeping every other byte:
// - a file that is not there is started from nothing, in a folder created when missing with
//   mode 0700 (and its missing parents), as the desktop's config folders are;
// - a file there that is not a regular file (a folder, a FIFO, a device), is larger than
//   kMaxIniFileBytes or cannot be read is left as it is (unreadable): writing would lose what
//   the player keeps in it;
// - a link at `path` (settings kept with the player's dotfiles) is followed to its file, which is
//   replaced in its own folder; the link stays;
// - the file is replaced whole (replaceFileWhole): a new one through a temporary file of an
//   exclusive name beside it, flushed, renamed over it; it keeps the old file's permission bits,
//   and a new file is made with 0666 less the umask, as editors make them;
// - the lock file `<name>.lock` beside `path` is held from the read to the rename, so that two
//   games leaving their options at once keep both changes;
// - when nothing changes, nothing is written (unchanged).
IniFileWrite writeIniChanges(const std::filesystem::path& path, const std::vector<IniChange>& changes);

// What went wrong, for a warning: "<failedPath> cannot be read", "<failedPath> cannot be written"
// or "<failedPath> could not be flushed to the disk"; empty when nothing did. Changes refused
// are the caller's to tell.
std::string iniWriteProblem(const IniFileWrite& write);

}  // namespace qel
