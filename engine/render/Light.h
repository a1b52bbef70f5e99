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
    // How brightly the light outlines the characters (the meshes placed by bones) along
    // their silhouette on the side it comes from, as a fraction of its colour: a light
    // behind a character with a rim of 1 or more is a rim light that sets it off from the
    // background; 0 gives none. Scene field "rim".
    static constexpr float defaultRim = 0.35f;
    float rim = defaultRim;

    // The direction light travels in the world.
    glm::vec3 direction() const { return transform().forward(); }

    void onEnable() override;
    void onDisable() override;
};

} // namespace limber
