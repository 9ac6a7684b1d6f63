// RunRecords: what the game keeps of its runs from one launch to the next: the best times and
// the best run's ghost, in the player's records folder, under the player's name. Loads the ghost
// once; keeps every win, and saves the path of a new best as the ghost the next runs show.
#pragma once

#include "effects/RunOutcome.h"
#include "records/GhostTrack.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qel {

class GhostRecorder;

// Where the game keeps the best times and the best run's ghost; nothing: it keeps neither.
using RecordsFolder = std::optional<std::filesystem::path>;

class RunRecords {
public:
    // The records in `folder`, kept under `playerName` (clean). Loads the folder's ghost; one
    // that cannot be read is named in a warning line and shown as none.
    RunRecords(RecordsFolder folder, std::string playerName);

    // A run has ended, lost or won, in `runSeconds` on its own clock with `livesLeft`: a win is
    // kept among the best times, and when it is the new best, `path` (its ship's poses, the
    // final one recorded) becomes the ghost. What went wrong with the files is printed in one
    // warning line each. Returns what the end screen says of the run.
    RunOutcome keep(bool won, double runSeconds, int livesLeft, const GhostRecorder& path);

    // The best run's ghost; nothing when there is none.
    const std::optional<GhostTrack>& ghost() const { return ghost_; }

private:
    // The best time kept, for the game-over screen; nothing when none is, or the times file
    // cannot be read (a win would say so).
    std::optional<std::int64_t> bestTimeKept() const;

    RecordsFolder folder_;
    std::string playerName_;
    std::optional<GhostTrack> ghost_;
};

}  // namespace qel
