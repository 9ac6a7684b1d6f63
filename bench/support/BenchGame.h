// BenchGame: the real game as its entry point sets it up (physics, settings, window, the
// level), held by a benchmark program that drives its frames or times its parts. Owns the
// physics world, the Game and the Game's records folder, a fresh one removed with it; the
// window system ends with it.
#pragma once

#include "app/Game.h"
#include "game/PhysicsWorld.h"
#include "game/Settings.h"
#include "records/Ghost.h"
#include "scene/ContactReportCallback.h"
#include "support/TempDirectory.h"

#include <memory>
#include <optional>

struct GLFWwindow;

namespace qel::bench {

class BenchGame {
public:
    // Needs the run directory as the working directory and an X display. Exits with code 1
    // when the physics or the window cannot be had, or the ghost cannot be saved. The game's
    // records folder is empty, or holds only `ghost` as its best run's, which the runs then show.
    explicit BenchGame(const std::optional<Ghost>& ghost = std::nullopt);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    Game& game() { return *game_; }
    Level& level() { return game_->getLevel(); }
    GLFWwindow* window() const { return window_; }
    PhysicsWorld& physics() { return physics_; }
    const Settings& settings() const { return settings_; }
    // The game's physics report: a benchmark can report a hit through it as the ship would.
    ContactReportCallback& contactReport() { return contactReport_; }

private:
    test::TempDirectory records_;
    PhysicsWorld physics_;
    ContactReportCallback contactReport_;
    Settings settings_;
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<Game> game_;
};

}  // namespace qel::bench
