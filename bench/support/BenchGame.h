// BenchGame: the real game as its entry point sets it up (physics, settings, window, the
// level), held by a benchmark program that drives its frames or times its parts. Owns the
// physics world and the Game; the window system ends with it.
#pragma once

#include "app/Game.h"
#include "app/PhysicsWorld.h"
#include "app/Settings.h"
#include "scene/ContactReportCallback.h"

#include <memory>

struct GLFWwindow;

namespace qel::bench {

class BenchGame {
public:
    // Needs the run directory as the working directory and an X display. Exits with code 1
    // when the physics or the window cannot be had.
    BenchGame();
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
    PhysicsWorld physics_;
    ContactReportCallback contactReport_;
    Settings settings_;
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<Game> game_;
};

}  // namespace qel::bench
