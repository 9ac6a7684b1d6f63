// FrameCounts: what the real game's frames ask of GL, counted by the preloaded GL call counter
// (libqel-gl-counter.so): calls, draws, state queries, maps and reads, uploads, per frame while
// a meteor's burst is alive and once its sparks are gone; and the samples one steady frame
// passes, pass by pass.
#pragma once

#include "frame/FrameViews.h"

namespace qel::bench {

// Runs the view: warm-up frames and one more with its samples measured, a hit on a meteor in
// view, the frames of its burst, then `steadyFrames` frames after the sparks are gone and one
// more with its samples measured. Prints Markdown table rows: the samples by pass (view, frame,
// pass, samples, per window pixel) and the per-frame counts (view, frames, how many, then the
// counts, among them the fewest and the most draws of a single frame). With `ghostShown` the game's records hold parkedGhost, which its frames then draw.
// Returns 2 when the counter is not preloaded.
int countFrames(const FrameView& view, int steadyFrames, bool ghostShown);

}  // namespace qel::bench
