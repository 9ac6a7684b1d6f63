// A won run's line of the times file, for the records tests: one date and four lives left, so
// that entries differ only where a test says.
#pragma once

#include "records/TimeEntry.h"

#include <cstdint>
#include <string>

namespace qel::test {

inline TimeEntry win(std::int64_t milliseconds, const std::string& name)
{
    return {milliseconds, 1797409542, 4, name};
}

}  // namespace qel::test
