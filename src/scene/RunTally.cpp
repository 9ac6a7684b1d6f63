// RunTally: the run's hits, counted by name, and its goal.
#include "scene/RunTally.h"

#include <cstring>

namespace qel {

namespace {

// Names compared as strings; an absent name equals only an absent name.
bool sameName(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return std::strcmp(a, b) == 0;
}

}  // namespace

void RunTally::countTouch(const char* name)
{
    if (sameName(name, getLastHitName())) {
        return;
    }
    ++hitCount_;
    newHit_ = true;
    if (name == nullptr) {
        lastHitName_.reset();
    } else {
        lastHitName_ = name;
    }
}

std::optional<std::string> RunTally::takeNewHit()
{
    if (!newHit_) {
        return std::nullopt;
    }
    newHit_ = false;
    return lastHitName_.value_or("");
}

}  // namespace qel
