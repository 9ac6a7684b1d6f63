/*
 * Reads the times file and adds wins to it. Both uses go through parseRead(), so the listing and a
 * new win agree on which files are refused. recordWin() parses, places and formats inside the
 * callback that updateRecordFile() runs under the lock, then turns the outcome into at most one
 * warning.
 */
#include "records/TimesFile.h"

#include "records/RecordFileUpdate.h"
#include "records/RecordsFolder.h"
#include "records/TimesText.h"

namespace qel {

namespace {

constexpr RecordFile kTimesFile{kTimesFileName, kTimesLockName, kMaxTimesFileBytes};
constexpr const char* kTimeNotKept = "; this run's time is not kept.";
constexpr const char* kTimeMayBeLost = "; this run's time may not survive a crash.";

TimesFileRead parseRead(const SmallFileRead& read)
{
    if (read.state == SmallFileRead::State::unreadable) {
        return {TimesFileRead::State::refused, {}};
    }
    std::optional<std::vector<TimeEntry>> entries = parseTimesText(read.bytes);  // missing: no bytes
    if (!entries) {
        return {TimesFileRead::State::refused, {}};
    }
    return {TimesFileRead::State::loaded, std::move(*entries)};
}

std::string warning(const std::string& what)
{
    return "WARNING: " + what + kTimeNotKept;
}

}  // namespace

std::string notATimesFile(const std::filesystem::path& path)
{
    return path.string() + " is not a times file this game can read";
}

TimesFileRead readTimesFile(const std::filesystem::path& path)
{
    return parseRead(readSmallFile(path, kMaxTimesFileBytes));
}

WinRecord recordWin(const std::optional<std::filesystem::path>& folder, const TimeEntry& entry)
{
    // Whatever the caller passes, the file gets a line its reader takes back.
    const TimeEntry win = writableTimeEntry(entry);
    WinRecord record;
    if (!folder) {
        record.warning = warning(kNoRecordsFolder);
        return record;
    }
    // Needed beside the update's result: a refused file and a win that missed the list both come
    // back as leftAsItWas, and only the first deserves a warning.
    bool refused = false;
    const RecordFileUpdate update = updateRecordFile(*folder, kTimesFile, [&](const SmallFileRead& current) {
        TimesFileRead times = parseRead(current);
        if (times.state == TimesFileRead::State::refused) {
            refused = true;
            return std::optional<std::string>();
        }
        // This is filled in before the file is replaced, so a write that fails afterwards leaves a
        // place that has to be withdrawn below.
        record.placing = placeWin(times.entries, win);
        // A win that fell off the end changes nothing.
        return record.placing.place ? std::optional<std::string>(formatTimesText(times.entries)) : std::nullopt;
    });
    // This case returns early because the withdrawal below applies to every record with a warning,
    // and here the place must stand.
    if (update.result == RecordFileUpdate::Result::notFlushed) {
        // The file holds the win: it has its place, which a crash might still take away.
        record.warning = "WARNING: " + updateProblem(update) + kTimeMayBeLost;
        return record;
    }
    if (refused) {
        record.warning = warning(notATimesFile(*folder / kTimesFileName));
    } else if (update.result == RecordFileUpdate::Result::cannotWrite) {
        record.warning = warning(updateProblem(update));
    }
    if (!record.warning.empty()) {
        // A win placed first whose write then failed ends with no place and no new best. The rest
        // of the placing stays, since it came from a file that was read.
        record.placing.place.reset();
        record.placing.newBest = false;
    }
    return record;
}

}  // namespace qel
