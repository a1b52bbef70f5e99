#include "game/level/CountdownText.h"

#include <cmath>
#include <cstdio>

namespace limber {

std::string formatCountdown(double seconds) {
    if (!(seconds > 0)) seconds = 0; // NaN and negatives read as nothing left
    double minutes = std::floor(seconds / 60.0);
    double rest = std::floor(std::fmod(seconds, 60.0));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02.0f:%02.0f", minutes, rest);
    return buffer;
}

} // namespace limber
