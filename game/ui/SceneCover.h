#pragma once
// An opaque screen over the whole scene (the shop's backdrop): while it is up,
// the cameras that draw the screen draw no layer, so the scene hidden behind
// it costs no drawing; they get their layers back when it goes. Cameras that
// draw into textures (the shop's own preview) and the cameras of the screen's
// own object tree keep drawing.
#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace limber {

class Camera;

class SceneCover : public Component {
public:
    void onEnable() override;
    void onDisable() override;

private:
    struct Covered {
        Ref<Camera> camera;
        std::uint32_t cullingMask;
    };
    std::vector<Covered> covered_;
    std::vector<Camera*> cameras_;
};

} // namespace limber
