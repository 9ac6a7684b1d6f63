/*
 * Loads and saves the ghost by passing raw file bytes through the format's decoder and encoder.
 * Both directions sort what is on disk with decodeRead into missing, loaded or refused, so a file
 * that loading rejects is also one that saving leaves alone. Saving encodes first, then decides
 * inside the update callback, from the bytes handed to it, whether the new ghost replaces the old.
 */
#include "records/GhostFile.h"

#include "records/GhostFormat.h"
#include "records/RecordFileUpdate.h"
#include "records/RecordsFolder.h"

namespace qel {

namespace {

constexpr RecordFile kGhostFile{kGhostFileName, kGhostLockName, kMaxGhostFileBytes};

GhostFileRead decodeRead(const SmallFileRead& read)
{
    if (read.state == SmallFileRead::State::missing) {
        return {GhostFileRead::State::missing, {}};
    }
    // Any state other than missing or read skips decoding and ends up refused, just like bytes
    // that fail to decode.
    std::optional<Ghost> ghost =
        read.state == SmallFileRead::State::read ? decodeGhost(read.bytes) : std::nullopt;
    if (!ghost) {
        return {GhostFileRead::State::refused, {}};
    }
    return {GhostFileRead::State::loaded, std::move(*ghost)};
}

std::string notAGhost(const std::filesystem::path& path, const char* consequence)
{
    return "WARNING: " + path.string() + " is not a ghost this game can read; " + consequence;
}

}  // namespace

GhostFileRead readGhostFile(const std::filesystem::path& path)
{
    return decodeRead(readSmallFile(path, kMaxGhostFileBytes));
}

GhostLoad loadGhost(const std::optional<std::filesystem::path>& folder)
{
    if (!folder) {
        return {};
    }
    const std::filesystem::path path = *folder / kGhostFileName;
    GhostFileRead read = readGhostFile(path);
    switch (read.state) {
    case GhostFileRead::State::loaded:
        return {std::move(read.ghost), {}};
    case GhostFileRead::State::refused:
        return {std::nullopt, notAGhost(path, "no ghost is shown.")};
    case GhostFileRead::State::missing:
        break;
    }
    return {};
}

GhostSave saveGhost(const std::optional<std::filesystem::path>& folder, const Ghost& ghost)
{
    // A ghost that breaks a rule of the format encodes to nothing, and the save then ends without
    // a warning.
    const std::optional<std::string> bytes = encodeGhost(ghost);
    if (!folder || !bytes) {
        return {};
    }
    // Set from inside the callback, because the update's result alone does not tell an unreadable
    // file from a faster ghost.
    bool refused = false;
    const RecordFileUpdate update = updateRecordFile(*folder, kGhostFile, [&](const SmallFileRead& current) {
        const GhostFileRead kept = decodeRead(current);
        refused = kept.state == GhostFileRead::State::refused;
        // A strictly smaller time is needed: against a kept 61000 ms, 60999 replaces it and 61000
        // does not. A refused file matches neither case, so it yields no bytes to write.
        const bool faster = kept.state == GhostFileRead::State::missing ||
                            (kept.state == GhostFileRead::State::loaded && ghost.milliseconds < kept.ghost.milliseconds);
        return faster ? bytes : std::nullopt;
    });
    GhostSave save;
    save.saved = update.result == RecordFileUpdate::Result::replaced;
    // Tested before the update's result so that an unreadable ghost gets its own warning.
    if (refused) {
        save.warning = notAGhost(*folder / kGhostFileName, "this run's ghost is not kept.");
    } else if (update.result == RecordFileUpdate::Result::cannotWrite) {
        save.warning = "WARNING: " + updateProblem(update) + "; this run's ghost is not kept.";
    } else if (update.result == RecordFileUpdate::Result::notFlushed) {
        save.saved = true;  // the file holds it; a crash might still take it away
        save.warning = "WARNING: " + updateProblem(update) + "; this run's ghost may not survive a crash.";
    }
    return save;
}

}  // namespace qel
