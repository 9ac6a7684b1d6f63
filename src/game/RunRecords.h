// RunRecords: what the game keeps of its runs from one launch to the next: the best times and
// the best run's ghost, in the player's records folder, under the player's name. Loads the ghost
// once; hands every ended run to the RecordsWriter it owns, and when the writer reports a new
// best saved, makes its path the ghost the next runs show.
#pragma once

#include "game/RecordsWriter.h"
#include "game/RunOutcome.h"
#include "records/GhostTrack.h"
#include "records/TimeEntry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class GhostRecorder;

class RunRecords {
public:
    // The records in `folder`, kept under `playerName` (clean). Loads the folder's ghost; one
    // that cannot be read is named in a warning line and shown as none. `reported` is called on
    // the writer's thread whenever an ended run's report comes in (see takeReports).
    RunRecords(RecordsFolder folder, std::string playerName, std::function<void()> reported = {});

    // A run has ended, lost or won, in `runSeconds` on its own clock with `livesLeft`: the
    // writer keeps a win among the best times, and when it is the new best, `path` (its ship's
    // poses, the final one recorded) becomes the ghost; what went wrong with the files is
    // printed in one warning line each. Returns at once what the end screen can say now: won
    // or lost, and the time; the place and the best time come with the report (pending).
    RunOutcome keep(bool won, double runSeconds, int livesLeft, const GhostRecorder& path);

    // On the game's thread: takes the reports that came in. A new best saved as the ghost
    // becomes the ghost here, and only here, so that a run never sees its ghost change. When the
    // report of the last run kept is among them, `outcome` becomes all it says, and this
    // returns true (the end screen draws it again).
    bool takeReports(RunOutcome& outcome);

    // The best run's ghost; nothing when there is none.
    const std::optional<GhostTrack>& ghost() const { return ghost_; }

    // The name wins are kept under from the next run kept on (the player changed it).
    void setPlayerName(std::string cleanName) { playerName_ = std::move(cleanName); }
    const std::string& playerName() const { return playerName_; }

    // The best times as the times file holds them now, best first; none when there is no
    // folder or the file cannot be read (the wins' warnings say why).
    std::vector<TimeEntry> bestTimes() const;

private:
    RecordsFolder folder_;
    std::string playerName_;
    std::optional<GhostTrack> ghost_;
    std::uint64_t runsKept_ = 0;  // the number of the last run handed to the writer
    // Last: it is joined, keeping every run handed over, before anything else goes.
    RecordsWriter writer_;
};

}  // namespace qel
