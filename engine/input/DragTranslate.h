#pragma once
// Moves its object with the finger that selected it (the Selectable on the same
// object), in the plane facing the camera at the object's depth: the object
// keeps its distance from the camera and the point under the finger stays
// under the finger. Moves happen as the finger's events are delivered, before
// the frame's updates and before finger-up listeners run.
#include "engine/core/Component.h"

#include <cstdint>

namespace limber {

class Camera;
struct Finger;

class DragTranslate : public Component {
public:
    Ref<Camera> camera;          // none: the main camera
    float dragThreshold = 0.f;   // pixels the finger travels before the object follows
    float sensitivity = 1.f;     // 1 keeps the object under the finger

    void onEnable() override;
    void onDisable() override;

private:
    void fingerMoved(const Finger& finger);

    int subscription_ = 0;
    std::uint64_t gesture_ = 0;
    bool following_ = false;
    bool warned_ = false;
};

} // namespace limber
