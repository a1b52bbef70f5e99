#pragma once
// What the platform reports about a finger. The mouse is finger 0 while its
// main button is held; touches use ids from 1. Positions are screen pixels,
// origin bottom-left, y up.
#include <glm/glm.hpp>

namespace limber {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int fingerId = 0;
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.f};
};

} // namespace limber
