// FramePasses: the game's frame drawn pass by pass from the real level, waiting for the
// renderer after each pass, to tell which pass costs what. Follows the draw order of
// Game::runFrame; owns one particle burst placed at a meteor in view.
#pragma once

#include "effects/ParticleRenderer.h"
#include "support/BenchGame.h"

#include <array>
#include <memory>

namespace qel::bench {

enum class Pass {
    Clear,
    VideoUpload,
    Billboard,
    Meteors,
    Ship,
    Tube,
    Sky,
    Particles,
    Text,
    Swap,
    Count,
};

inline constexpr std::size_t kPassCount = static_cast<std::size_t>(Pass::Count);

// Names of the passes as the report shows them, in Pass order.
const char* passName(Pass pass);

// Milliseconds each pass took: on the wall clock, and of processor time of this process (its
// own thread and the renderer's), which a busy machine disturbs less.
struct PassTimes {
    std::array<double, kPassCount> wall{};
    std::array<double, kPassCount> processor{};
};

class FramePasses {
public:
    // The burst restarts every `burstFrames` frames, so its sparks stay alive.
    FramePasses(BenchGame& game, int burstFrames);

    // One frame; `dt` advances the burst. The frame's logic (input, physics, node updates) is
    // not run: the picture stays as the view put it.
    PassTimes run(float dt);

private:
    BenchGame& game_;
    int burstFrames_;
    int frame_ = 0;
    std::unique_ptr<ParticleRenderer> burst_;
};

}  // namespace qel::bench
