/*
 * Turns distances and counts into fractions from 0 to 1, and a blend into a marker's colour and
 * scale.
 */
#include "game/level/PoseMath.h"

#include <algorithm>

namespace limber {

float markerBlend(float distance, float greenDistance) {
    if (greenDistance == 0.f) return 0.f;
    // With greenDistance 2, a distance of 0.5 gives 0.75, and 3 gives -0.5, clamped to 0.
    return std::clamp((greenDistance - distance) / greenDistance, 0.f, 1.f);
}

glm::vec4 markerColour(float blend) {
    const glm::vec4 far{1.f, 1.f, 1.f, 210.f / 255.f};
    const glm::vec4 near{0.f, 1.f, 0.f, 1.f};
    return far + (near - far) * blend;
}

float markerScale(float blend) { return 1.f - 0.5f * blend; }

float approachProximity(float currentDistance, float initialDistance) {
    if (initialDistance <= 0.01f) return 1.f;
    return std::clamp(1.f - currentDistance / initialDistance, 0.f, 1.f);
}

float poseProgress(float proximitySum, int currentPoints, int totalPoints) {
    if (totalPoints <= 0) return 1.f;
    // Proximities count as parts of a point: 1 point plus 0.5 out of 4 gives 0.375.
    return std::clamp((proximitySum + static_cast<float>(currentPoints)) / static_cast<float>(totalPoints), 0.f, 1.f);
}

} // namespace limber
