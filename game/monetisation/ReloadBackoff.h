#pragma once
// How long a full-screen ad slot waits, in game time, before asking again
// after consecutive failed loads: 2, 4, 8, 16, 32, then 64 s for ever after.
namespace limber {

class ReloadBackoff {
public:
    static constexpr int maxExponent = 6;

    // Seconds to wait after the given number of consecutive failures (1 or more;
    // anything lower reads as the first failure).
    static double delayAfter(int consecutiveFailures);
};

} // namespace limber
