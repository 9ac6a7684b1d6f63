// SecondsText: how the game writes a time for people to read, wherever it shows one: the run's
// clock, the console, the end screens and the table of best times.
#pragma once

#include <cstdint>
#include <string>

namespace qel {

// Milliseconds (0 or more) as seconds with two decimals, rounded to the nearest hundredth,
// halves up: "21.31" for 21305.
std::string secondsText(std::int64_t milliseconds);

}  // namespace qel
