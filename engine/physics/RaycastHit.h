/*
 * Holds one ray query's result, with null pointers and zeros until it is filled.
 */
#pragma once
#include <glm/glm.hpp>

namespace limber {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

} // namespace limber
