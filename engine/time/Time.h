#pragma once
// Frame time as the game reads it. The runtime advances it once per frame.
namespace limber {

struct Time {
    double deltaTime = 0;         // scaled
    double unscaledDeltaTime = 0;
    double timeScale = 1;         // 0 stops scaled time and game-time waits
    double time = 0;              // scaled time since start
    double unscaledTime = 0;      // unscaled time since start
    double realtimeSinceStartup = 0;
    long long frameCount = 0;

    // Waits compare with this margin: 30 steps of 1/60 s add up to a hair under 0.5 s.
    static constexpr double epsilon = 1e-7;
};

} // namespace limber
