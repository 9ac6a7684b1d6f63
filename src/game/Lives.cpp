/*
 * Turns hits into lives, and lives into the loop's end.
 */
#include "game/Lives.h"

namespace qel {

int livesLeft(int hitCount)
{
    return kStartLives - hitCount;
}

bool gameIsOver(int lives, bool goalReached)
{
    return lives <= 0 || goalReached;
}

Ending decideEnding(int lives, bool goalReached)
{
    // Tested first: the last life lost on reaching the goal still loses.
    if (lives <= 0) {
        return Ending::Lost;
    }
    if (goalReached) {
        return Ending::Won;
    }
    return Ending::Closed;
}

}  // namespace qel
