/*
 * Drags the selectable object nearest to a finger press. Enabling looks up the level for its move
 * speed and schedules the gathering of candidates and camera. From then on each update follows the
 * finger's phase: a press picks and flags an object, movement shifts it by the change since the
 * last stored screen position, and release or cancellation clears the flag and the selection.
 */
#include "game/level/SelectMoveableObject.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Selectable.h"
#include "engine/render/Camera.h"
#include "game/level/LevelManager.h"

#include <limits>

namespace limber {

LIMBER_COMPONENT(SelectMoveableObject) {
    type.field("selectableObjects", &SelectMoveableObject::selectableObjects)
        .field("moveSpeed", &SelectMoveableObject::moveSpeed)
        .operation("GetRefrances", &SelectMoveableObject::GetRefrances);
}

void SelectMoveableObject::onEnable() {
    LevelManager* level = instanceOf<LevelManager>(NeededBy{*this});
    // An inactive level counts as none, and moveSpeed then keeps the component's own value.
    levelManager.reset(level && level->sceneObject().activeInHierarchy() ? level : nullptr);
    if (levelManager) moveSpeed = levelManager->moveSpeed;
    invoke("GetRefrances", 0.2);
}

void SelectMoveableObject::GetRefrances() {
    // Rebuilt from scratch, so a repeated call doesn't list an object twice.
    selectableObjects.clear();
    for (Selectable* s : runtime().findObjectsOfType<Selectable>()) selectableObjects.emplace_back(s);
    mainCam.reset(Camera::main(runtime()));
}

// Compares screen distances with no upper limit, so the result is null only when no candidate is
// active. Depth plays no part.
Selectable* SelectMoveableObject::nearest(const glm::vec2& screen) const {
    Selectable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<Selectable>& candidate : selectableObjects) {
        Selectable* s = candidate.get();
        if (!s || !s->sceneObject().activeInHierarchy()) continue;
        const glm::vec3 p = mainCam->worldToScreenPoint(s->transform().position());
        const float d = glm::distance(glm::vec2(p.x, p.y), screen);
        if (d < bestDistance) { // strictly: a tie keeps the earlier candidate
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

void SelectMoveableObject::moveBy(const glm::vec2& delta) {
    Transform& t = selectedObject->transform();
    const float depth = mainCam->worldToScreenPoint(t.position()).z;
    // Unprojecting both points at the same depth and subtracting cancels the camera's position,
    // leaving the world displacement that matches the screen delta.
    const glm::vec3 world = mainCam->screenToWorldPoint(delta.x, delta.y, depth) - mainCam->screenToWorldPoint(0, 0, depth);
    t.setPosition(t.position() + world * moveSpeed);
}

void SelectMoveableObject::onUpdate() {
    // nearest() and moveBy() use the camera without checking it, so this test must come first.
    if (!mainCam) return; // not gathered yet
    const Finger* finger = InputSystem::of(runtime()).primaryFinger();
    if (!finger) return;
    switch (finger->phase) {
    case Finger::Phase::Began:
        lastScreenPos = finger->screenPosition;
        selectedObject.reset(nearest(lastScreenPos));
        if (selectedObject) selectedObject->setSelfSelected(true);
        break;
    case Finger::Phase::Moved:
        if (!selectedObject) break;
        if (selectedObject->sceneObject().activeInHierarchy()) moveBy(finger->screenPosition - lastScreenPos);
        // Updated even while the object is inactive, so that it doesn't jump by the missed
        // movement once active again.
        lastScreenPos = finger->screenPosition;
        break;
    case Finger::Phase::Ended:
    case Finger::Phase::Canceled:
        if (selectedObject) selectedObject->setSelfSelected(false);
        selectedObject.reset();
        break;
    case Finger::Phase::Stationary: break;
    }
}

} // namespace limber
