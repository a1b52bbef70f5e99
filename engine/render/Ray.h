#pragma once
#include <glm/glm.hpp>

namespace limber {

// A half-line from origin along a unit direction.
struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};

    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

} // namespace limber
