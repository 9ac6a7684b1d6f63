// Fuzz target: the times file, times.txt. Whatever the file holds, reading it either refuses
// it or gives a list the format can hold, which writes back to the same list; recording a win
// leaves a refused file byte for byte as it was, and otherwise a file that reads back with the
// win in its place.
#include "FuzzFile.h"
#include "records/PlayerName.h"
#include "records/TimesFile.h"
#include "records/TimesText.h"

#include <algorithm>
#include <cstdlib>

namespace {

using qel::TimeEntry;

bool isHoldable(const std::vector<TimeEntry>& entries)
{
    if (entries.size() > qel::kMaxTimes) {
        return false;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TimeEntry& entry = entries[i];
        const bool inRange = entry.milliseconds >= 0 && entry.milliseconds <= qel::kMaxRunMilliseconds &&
                             entry.livesLeft >= qel::kFewestLivesLeft && entry.livesLeft <= qel::kMostLivesLeft;
        const bool inOrder = i == 0 || entries[i - 1].milliseconds <= entry.milliseconds;
        if (!inRange || !inOrder || !qel::isCleanPlayerName(entry.playerName)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qel::fuzz::FuzzFile file("times.txt");
    const std::string& path = file.write(data, size);
    const qel::TimesFileRead read = qel::readTimesFile(path);
    const bool loaded = read.state == qel::TimesFileRead::State::loaded;
    if (loaded && (!isHoldable(read.entries) || qel::parseTimesText(qel::formatTimesText(read.entries)) != read.entries)) {
        std::abort();
    }

    const TimeEntry win{30000, 1797409542, 3, "Fuzz"};
    const qel::WinRecord record = qel::recordWin(file.folder(), win);
    if (!loaded) {
        // Refused: said once, and not a byte changed.
        const std::string input(reinterpret_cast<const char*>(data), size);
        if (record.warning.empty() || record.placing.place || file.contents() != input) {
            std::abort();
        }
        return 0;
    }
    const qel::TimesFileRead after = qel::readTimesFile(path);
    const std::size_t expected = std::min(read.entries.size() + 1, qel::kMaxTimes);
    if (!record.warning.empty() || after.state != qel::TimesFileRead::State::loaded || after.entries.size() != expected) {
        std::abort();
    }
    // Placed: the win is at its place. Not placed: ten wins as fast or faster were there.
    const std::optional<int> place = record.placing.place;
    const bool fellOff = read.entries.size() == qel::kMaxTimes && read.entries.back().milliseconds <= win.milliseconds;
    if (place ? !(after.entries[static_cast<std::size_t>(*place) - 1] == win) : !fellOff) {
        std::abort();
    }
    return 0;
}
