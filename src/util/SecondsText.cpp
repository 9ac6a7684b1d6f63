/*
 * Works in integers throughout, so no floating-point error reaches the text.
 */
#include "util/SecondsText.h"

namespace qel {

std::string secondsText(std::int64_t milliseconds)
{
    const std::int64_t hundredths = (milliseconds + 5) / 10;
    const std::int64_t fraction = hundredths % 100;
    // Pads 5 hundredths to ".05": 1050 ms gives "1.05".
    return std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
}

}  // namespace qel
