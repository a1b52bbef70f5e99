#pragma once
// A directional light shining along its object's forward direction. Lights
// add up; the ambient colours of all enabled lights add to the ambient term.
// With no light at all the renderer uses a soft light from behind the camera.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace limber {

enum class LightKind { Directional };

class Light : public Component {
public:
    ~Light() override;

    LightKind kind = LightKind::Directional;
    glm::vec4 color{1.f, 0.97f, 0.92f, 1.f};
    float intensity = 1.f;
    glm::vec4 ambient{0.35f, 0.37f, 0.42f, 1.f};

    // The direction light travels in the world.
    glm::vec3 direction() const { return transform().forward(); }

    void onEnable() override;
    void onDisable() override;
};

} // namespace limber
