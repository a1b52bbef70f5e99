#pragma once
// Paths of the completion helpers: the ball's arc and the float of the
// character and the camera, both as a function of t in [0, 1].
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace limber {

// Straight line from start to end, lifted by a parabola that peaks at height
// above the line at t = 0.5. t is clamped to [0, 1].
glm::vec3 ballArcPoint(const glm::vec3& start, const glm::vec3& end, float t, float height);

struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// Linear position and normalised linear rotation between two poses; t clamped to [0, 1].
Pose blendPose(const Pose& from, const Pose& to, float t);

} // namespace limber
