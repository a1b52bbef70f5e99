#pragma once
// A finger on the screen as the game sees it. Positions are screen pixels,
// origin bottom-left, y up.
#include <cstdint>
#include <glm/glm.hpp>

namespace limber {

struct Finger {
    // What happened to the finger in the current frame.
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };

    int id = 0;
    std::uint64_t gesture = 0;           // distinct for every time a finger goes down
    Phase phase = Phase::Began;
    glm::vec2 screenPosition{0.f};
    glm::vec2 startScreenPosition{0.f};  // where it went down
    glm::vec2 lastScreenPosition{0.f};   // before the latest event
    glm::vec2 frameStartScreenPosition{0.f}; // at the start of this frame (where it went down, if this frame)
    bool startedOverUi = false;
    double downTime = 0;                 // unscaled seconds

    bool isDown() const { return phase != Phase::Ended && phase != Phase::Canceled; }
    glm::vec2 eventDelta() const { return screenPosition - lastScreenPosition; }
    // All of this frame's movement, however many events brought it.
    glm::vec2 frameDelta() const { return screenPosition - frameStartScreenPosition; }
    float travel() const { return glm::length(screenPosition - startScreenPosition); }
};

} // namespace limber
