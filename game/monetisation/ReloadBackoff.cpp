/*
 * Turns a failure count into seconds by a shift, clamped first: 9 failures give 1 << 6, 64.
 */
#include "game/monetisation/ReloadBackoff.h"

#include <algorithm>

namespace limber {

double ReloadBackoff::delayAfter(int consecutiveFailures) {
    int exponent = std::clamp(consecutiveFailures, 1, maxExponent);
    return static_cast<double>(1 << exponent);
}

} // namespace limber
