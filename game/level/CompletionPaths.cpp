/*
 * Pure interpolation without state: callers pass both ends and t again for every frame.
 */
#include "game/level/CompletionPaths.h"

#include <algorithm>

namespace limber {

glm::vec3 ballArcPoint(const glm::vec3& start, const glm::vec3& end, float t, float height) {
    t = std::clamp(t, 0.f, 1.f);
    glm::vec3 p = start + (end - start) * t;
    // With height 2, t = 0.25 lifts by 1.5, t = 0.5 by the full 2, and both ends by nothing.
    p.y += 4.f * height * (t - t * t);
    return p;
}

Pose blendPose(const Pose& from, const Pose& to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    Pose out;
    out.position = from.position + (to.position - from.position) * t;
    glm::quat b = to.rotation;
    if (glm::dot(from.rotation, b) < 0.f) b = -b; // the short way round
    glm::quat q = from.rotation * (1.f - t) + b * t;
    // A blend of zero length cannot be normalised, so the end rotation is returned instead.
    out.rotation = glm::length(q) > 0.f ? glm::normalize(q) : to.rotation;
    return out;
}

} // namespace limber
