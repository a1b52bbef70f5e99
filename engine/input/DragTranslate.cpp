/*
 * Moves an object by the world distance between two screen points of the finger that selected it.
 * onEnable() subscribes to finger moves and onDisable() ends that subscription, so fingerMoved()
 * runs once per delivered move in between.
 */
#include "engine/input/DragTranslate.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Selectable.h"
#include "engine/render/Camera.h"

namespace limber {

LIMBER_COMPONENT(DragTranslate) {
    type.field("camera", &DragTranslate::camera)
        .field("dragThreshold", &DragTranslate::dragThreshold)
        .field("sensitivity", &DragTranslate::sensitivity);
}

void DragTranslate::onEnable() {
    subscription_ = InputSystem::of(runtime()).onFingerMove([this](const Finger& f) { fingerMoved(f); });
}

void DragTranslate::onDisable() {
    InputSystem::of(runtime()).unsubscribe(subscription_);
    subscription_ = 0;
}

void DragTranslate::fingerMoved(const Finger& finger) {
    auto* selectable = sceneObject().getComponent<Selectable>();
    if (!selectable) {
        if (!warned_) Log::warning("DragTranslate on \"" + sceneObject().path() + "\" has no Selectable; it does not move");
        warned_ = true;
        return;
    }
    // Selection can outlast the press that made it, so the gesture number must match as well.
    if (!selectable->isSelected() || selectable->selectingGesture() != finger.gesture) return;
    glm::vec2 from = finger.lastScreenPosition;
    // Each new gesture has to pass the threshold again. With a threshold of 10, a move to 4 pixels
    // does nothing and one to 12 moves the object by all 12.
    if (gesture_ != finger.gesture) {
        gesture_ = finger.gesture;
        following_ = false;
    }
    if (!following_) {
        if (finger.travel() < dragThreshold) return;
        following_ = true;
        from = finger.startScreenPosition; // catch up with what the threshold held back
    }
    Camera* cam = camera ? camera.get() : Camera::main(runtime());
    if (!cam) return;
    float depth = cam->depthOf(transform().position());
    if (depth <= 0.f) return;
    // Both points use the same depth, so the difference has no part towards the camera.
    glm::vec3 delta = cam->screenToWorldPoint({finger.screenPosition, depth}) - cam->screenToWorldPoint({from, depth});
    transform().setPosition(transform().position() + delta * sensitivity);
}

} // namespace limber
