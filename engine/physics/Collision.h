#pragma once
// What a component learns when its object starts touching another solid collider.
#include <glm/glm.hpp>

namespace limber {

class Collider;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;   // the other object's collider
    Rigidbody* rigidbody = nullptr; // its rigid body; null for a static collider
    glm::vec3 point{0.f};           // world contact point
    glm::vec3 normal{0.f, 1.f, 0.f}; // world normal, from the other collider towards this one
    // The other's velocity minus this one's, just before they met.
    glm::vec3 relativeVelocity{0.f};
};

} // namespace limber
