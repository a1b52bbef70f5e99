#pragma once
// Frames the creator's character for the screen's shape: the camera takes the
// landscape position on a wide screen (close, so the character fills the gap
// between the side panels) and the portrait one on a tall screen (between the
// top and bottom panels). On the camera's object.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace limber {

class CreatorFraming : public Component {
public:
    glm::vec3 landscapePosition{0.f, 0.78f, 3.25f};
    glm::vec3 portraitPosition{0.f, 0.07f, 5.1f};

    void onEnable() override { frame(); }
    void onLateUpdate() override { frame(); }

private:
    void frame();
};

} // namespace limber
