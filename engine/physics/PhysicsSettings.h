#pragma once
// Physics settings a scene carries: the gravity, and pairs of layers whose
// objects pass through each other (a ragdoll's own parts, say). Applied to the
// runtime's physics world when switched on; they stay after the scene goes.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace limber {

class PhysicsSettings : public Component {
public:
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    std::vector<std::vector<int>> ignoredLayerPairs; // each [a, b]

    void onEnable() override;
};

} // namespace limber
