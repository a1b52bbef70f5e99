#pragma once
// The level countdown as the player reads it: whole minutes and whole seconds,
// each at least two digits ("01:15" for 75.4 s, "00:00" for 0).
#include <string>

namespace limber {

std::string formatCountdown(double seconds);

} // namespace limber
