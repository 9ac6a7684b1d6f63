/*
 * Sets up physics, settings, window and Game in that order, and ends the process with a message
 * when a step reports an error.
 */
#include "support/BenchGame.h"

#include "records/GhostFile.h"
#include "support/BenchWindow.h"

#include <cstdio>
#include <cstdlib>

namespace qel::bench {

namespace {

void requireNoError(const std::string& error)
{
    if (!error.empty()) {
        std::fprintf(stderr, "benchmark: %s\n", error.c_str());
        std::exit(1);
    }
}

}  // namespace

BenchGame::BenchGame(const std::optional<Ghost>& ghost)
{
    // Saved before the Game is made, so the folder already holds the ghost when the Game receives
    // its path.
    if (ghost && !saveGhost(records_.path(), *ghost).saved) {
        requireNoError("the ghost cannot be saved in " + records_.path().string());
    }
    requireNoError(physics_.createCore());
    requireNoError(physics_.createScene(contactReport_));
    settings_ = runDirectorySettings();
    window_ = openBenchWindow(settings_);
    game_ = std::make_unique<Game>(window_, settings_, physics_, contactReport_, records_.path());
}

BenchGame::~BenchGame()
{
    // The Game goes first, while the physics and window it was given still exist.
    game_.reset();
    physics_.release();
    closeBenchWindow();
}

}  // namespace qel::bench
