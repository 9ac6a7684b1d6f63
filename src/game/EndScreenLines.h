// EndScreenLines: what an end screen's band says of a finished run, line by line, from its
// RunOutcome; the band itself is laid out and drawn by the HUD (effects/Hud.h).
#pragma once

#include "effects/Hud.h"
#include "game/RunOutcome.h"
#include "util/Translation.h"

#include <vector>

namespace qel {

// The end screens' hint, under their other lines.
inline constexpr const char* kEndScreenHint = trMark("Enter: play again   Esc: quit");

// The lines under an end screen's picture, top to bottom. A win: "New best time!" when it was
// one, its time and place, the best time; a loss: the best time to beat, once known. The hint
// last.
std::vector<EndScreenLine> endScreenLines(const RunOutcome& outcome);

}  // namespace qel
