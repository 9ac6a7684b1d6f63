// FileReplacement: replaces a small file whole, so that a reader or a crash only ever sees the
// old contents or the new, never a mix; shared by the records and the player's settings.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace qel {

enum class FileReplace {
    replaced,    // the file holds the new bytes, and so it stays after a crash
    notFlushed,  // the file holds them, but its folder could not be flushed: a crash may undo it
    failed,      // a step before the rename failed: the old file stands as it was
};

// Replaces the file at `path` with `bytes`: writes them to a temporary file beside it, flushes
// that to the disk, renames it over the file and flushes the folder. The temporary file gets a
// name of its own (`<name>.new-` and six random characters, created exclusively), so it never
// overwrites anything and a file left by a crash is no obstacle; it is removed when a step
// fails. The new file keeps the permission bits of the regular file it replaces; a file that
// was not there is created with `newFileMode`, less the umask. `path` itself is replaced:
// callers that follow a link resolve it first. Writers of the same file still take its lock
// (see FileLock), or the later rename would drop the other's change.
FileReplace replaceFileWhole(const std::filesystem::path& path, const std::string& bytes, mode_t newFileMode);

}  // namespace qel
