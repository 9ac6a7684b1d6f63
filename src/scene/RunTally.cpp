// RunTally: the run's hits, counted by name, and its goal.
#include "scene/RunTally.h"

#include <cstring>
#include <utility>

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
    newHits_.emplace_back(name == nullptr ? "" : name);
    if (name == nullptr) {
        lastHitName_.reset();
    } else {
        lastHitName_ = name;
    }
}

std::vector<std::string> RunTally::takeNewHits()
{
    return std::exchange(newHits_, {});
}

}  // namespace qel
