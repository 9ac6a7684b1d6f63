// Lives: the player's five lives and the rules that end the game. It turns the hit count of
// the physics report into lives, one new hit at a time, and decides how a finished loop ends.
#pragma once

#include <optional>
#include <string>

namespace qel {

enum class Ending {
    Lost,    // the lives are gone: the game-over screen
    Won,     // the ship reached the goal with lives left: the win screen
    Closed,  // the window was closed (Escape): no end screen
};

class Lives {
public:
    static constexpr int kStartLives = 5;

    // The name the report gives for the last hit (empty when the body had none), returned
    // once the hit count has grown since the last call.
    struct NewHit {
        std::string name;
    };

    // When `hitCount` is above the count already handled: takes it, sets the lives to five
    // minus it and returns the last hit's name (nullptr: the body had none). Otherwise nothing.
    std::optional<NewHit> takeNewHit(int hitCount, const char* lastHitName);

    int remaining() const { return lives_; }

private:
    int lives_ = kStartLives;
    int handledHitCount_ = 0;
};

// The loop runs while this is false (checked at the start of every frame).
bool gameIsOver(int lives, bool goalReached);

// How a loop that has ended ends: lost before won, closed when neither.
Ending decideEnding(int lives, bool goalReached);

}  // namespace qel
