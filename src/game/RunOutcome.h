// RunOutcome: what a finished run came to, as its end screen tells it: won or lost, its time,
// and its place among the best times kept. The game's records make it; the end screen's lines
// (Hud) are drawn from it.
#pragma once

#include <cstdint>
#include <optional>

namespace qel {

struct RunOutcome {
    bool won = false;
    std::int64_t milliseconds = 0;  // the run's time
    // The run's place among the best times kept (1 is the best); none when it is not among
    // them, when it was lost, or when the times could not be kept.
    std::optional<int> place;
    // The best time kept, the run's own included; none when no time is kept.
    std::optional<std::int64_t> bestMilliseconds;
    bool newBest = false;  // the run beat every time kept before it
    // The records have not answered yet: the place and the best time are not known.
    bool pending = false;
};

}  // namespace qel
