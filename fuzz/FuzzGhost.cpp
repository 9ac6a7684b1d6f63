// Fuzz target: the ghost file, best.ghost. What the reader accepts keeps every rule of the
// format, writes back to the very same bytes and plays back to finite unit poses; saving a
// ghost over a file the reader refuses leaves it byte for byte as it was.
#include "FuzzFile.h"
#include "records/GhostFile.h"
#include "records/GhostFormat.h"
#include "records/GhostTrack.h"
#include "records/PlayerName.h"

#include <cmath>
#include <cstdlib>

namespace {

bool isFinite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool isPlayable(const qel::GhostPose& pose)
{
    return std::isfinite(pose.clock) && isFinite(pose.position) && std::isfinite(pose.orientation.w) &&
           std::abs(glm::length(pose.orientation) - 1.0f) <= qel::kGhostUnitTolerance;
}

bool keepsTheRules(const qel::Ghost& ghost)
{
    if (!qel::isCleanPlayerName(ghost.playerName) || ghost.poses.empty() || ghost.poses.size() > qel::kMaxGhostPoses ||
        ghost.poses.back().clock > qel::kMaxGhostSeconds) {
        return false;
    }
    for (std::size_t i = 0; i < ghost.poses.size(); ++i) {
        if (!isPlayable(ghost.poses[i]) || (i > 0 && ghost.poses[i].clock < ghost.poses[i - 1].clock)) {
            return false;
        }
    }
    return true;
}

// Poses at the ends, between every two poses of a short ghost, and around.
bool playsBack(const qel::Ghost& ghost)
{
    const qel::GhostTrack track(ghost);
    const double end = ghost.poses.back().clock;
    for (double clock : {-1.0, 0.0, end * 0.25, end * 0.5, end, end + 1.0}) {
        if (!isPlayable(track.poseAt(clock))) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qel::fuzz::FuzzFile file("best.ghost");
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string& path = file.write(data, size);
    const qel::GhostFileRead read = qel::readGhostFile(path);
    switch (read.state) {
    case qel::GhostFileRead::State::missing:
        std::abort();  // the file is there
    case qel::GhostFileRead::State::loaded:
        if (!keepsTheRules(read.ghost) || qel::encodeGhost(read.ghost) != input || !playsBack(read.ghost)) {
            std::abort();
        }
        break;
    case qel::GhostFileRead::State::refused: {
        const qel::Ghost fastest{"Fuzz", 0, {{0.0f, {0, 0, 0}, {1, 0, 0, 0}}}};
        const qel::GhostSave save = qel::saveGhost(file.folder(), fastest);
        if (save.saved || save.warning.empty() || file.contents() != input) {
            std::abort();
        }
        break;
    }
    }
    return 0;
}
