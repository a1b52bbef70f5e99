#pragma once
// A collider's geometry in its object's local frame, before the object's scale.
#include <glm/glm.hpp>

namespace limber {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 size{1.f};  // box: full extents
    float radius = 0.5f;  // sphere, capsule
    float height = 2.f;   // capsule: end to end, caps included
    int axis = 1;         // capsule: 0 = x, 1 = y, 2 = z
};

} // namespace limber
