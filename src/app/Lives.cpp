/*
 * Works from running totals rather than single events, so hits that arrive together cost a life
 * each but are reported once.
 */
#include "app/Lives.h"

namespace qel {

std::optional<Lives::NewHit> Lives::takeNewHit(int hitCount, const char* lastHitName)
{
    if (hitCount <= handledHitCount_) {
        return std::nullopt;
    }
    handledHitCount_ = hitCount;
    // Recomputed from the total: a first call with 2 leaves 3 lives.
    lives_ = kStartLives - hitCount;
    return NewHit{lastHitName != nullptr ? lastHitName : ""};
}

bool gameIsOver(int lives, bool goalReached)
{
    return lives <= 0 || goalReached;
}

Ending decideEnding(int lives, bool goalReached)
{
    if (lives <= 0) {
        return Ending::Lost;
    }
    if (goalReached) {
        return Ending::Won;
    }
    return Ending::Closed;
}

}  // namespace qel
