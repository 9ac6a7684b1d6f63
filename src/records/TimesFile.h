// TimesFile: the best times on disk, times.txt in the records folder (format in TimesText.h),
// read by `qel --times` and written at every win.
#pragma once

#include "records/TimeEntry.h"
#include "records/TimesRanking.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qel {

// The largest times file read: ten lines are under 1.5 KiB, so anything near this is not one.
inline constexpr std::size_t kMaxTimesFileBytes = 64 * 1024;

struct TimesFileRead {
    enum class State {
        loaded,   // `entries` holds the file's wins; an empty or missing file has none
        refused,  // the file cannot be read, or is not in the format as a whole
    };
    State state = State::loaded;
    std::vector<TimeEntry> entries;
};

// Reads the times file at `path`. No lock is needed, since a writer replaces the file whole.
TimesFileRead readTimesFile(const std::filesystem::path& path);

// What recording a win did.
struct WinRecord {
    // The win's place, the best time before it and whether it is a new best. When the win
    // could not be kept (a warning "... is not kept" below), there is no place and no new best;
    // the best time before it is still given when the file was read.
    WinPlacing placing;
    // One line for the game to print on standard output, or empty when the win was recorded
    // (or fell off the end of the list). Exactly one of:
    //   WARNING: <times file> is not a times file this game can read; this run's time is not kept.
    //   WARNING: <folder, lock or times file> cannot be written; this run's time is not kept.
    //   WARNING: neither XDG_DATA_HOME nor HOME names a folder; this run's time is not kept.
    //   WARNING: <folder> could not be flushed to the disk; this run's time may not survive a crash.
    // The lock is "cannot be written" also when another game kept it past FileLock::kLockWait,
    // and the times file when a link stands in its place.
    std::string warning;
};

// Recording a win reads the file again under its lock, so that two games ending at the same
// moment both keep their time. A file this game cannot read is never written over: it may be a
// later version's.
//
// Records `entry` (see timeEntryForWin; made writable as writableTimeEntry does) in the times
// file of the records `folder` (nothing: no usable folder, see recordsFolder()), creating the
// folder when missing. The caller prints the warning, once.
WinRecord recordWin(const std::optional<std::filesystem::path>& folder, const TimeEntry& entry);

// The first part of the warning for a times file this game cannot read, shared with
// `qel --times`: "<path> is not a times file this game can read".
std::string notATimesFile(const std::filesystem::path& path);

}  // namespace qel
