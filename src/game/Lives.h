// Lives: the player's five lives and the rules that end the game. The lives are what the run's
// hits (RunTally) leave of five; a finished loop ends lost, won or closed.
#pragma once

namespace qel {

enum class Ending {
    Lost,    // the lives are gone: the game-over screen
    Won,     // the ship reached the goal with lives left: the win screen
    Closed,  // the window was closed (Escape): no end screen
};

inline constexpr int kStartLives = 5;

// The lives left after `hitCount` hits: five minus one a hit (below zero past the fifth).
int livesLeft(int hitCount);

// The loop runs while this is false (checked at the start of every frame).
bool gameIsOver(int lives, bool goalReached);

// How a loop that has ended ends: lost before won, closed when neither.
Ending decideEnding(int lives, bool goalReached);

}  // namespace qel
