/*
 * Keeps an object's selection state with the finger and gesture behind it, and registers the
 * object with the input system while it is enabled. The state is updated before the events are
 * invoked, so a listener already reads the new one.
 */
#include "engine/input/Selectable.h"

#include "engine/core/FieldCodec.h"
#include "engine/input/Finger.h"
#include "engine/input/InputSystem.h"

namespace limber {

LIMBER_COMPONENT(Selectable) {
    type.field("pickRadius", &Selectable::pickRadius)
        .field("sphereRadius", &Selectable::sphereRadius)
        .field("deselectOnUp", &Selectable::deselectOnUp)
        .field("deselectOnEmptyPress", &Selectable::deselectOnEmptyPress)
        .field("onSelect", &Selectable::onSelect)
        .field("onDeselect", &Selectable::onDeselect)
        .operation("Select", &Selectable::select)
        .operation("Deselect", &Selectable::deselect)
        .operation("SetSelfSelected", &Selectable::setSelfSelected);
}

void Selectable::select() {
    if (selected_) return;
    finger_ = -1;
    gesture_ = 0;
    selected_ = true;
    selfSelected_ = true;
    onSelect.invoke();
}

// There is no early return here, unlike in select(): a repeated press takes over the finger and
// gesture and invokes onSelect again.
void Selectable::selectBy(const Finger& finger) {
    selected_ = true;
    selfSelected_ = false;
    finger_ = finger.id;
    gesture_ = finger.gesture;
    onSelect.invoke();
}

void Selectable::deselect() {
    // Cleared before the check, so no finger stays recorded even when nothing was selected.
    finger_ = -1;
    gesture_ = 0;
    if (!selected_) return;
    selected_ = false;
    selfSelected_ = false;
    onDeselect.invoke();
}

void Selectable::setSelfSelected(bool selected) {
    if (selected) select();
    else deselect();
}

void Selectable::releaseFinger() {
    finger_ = -1;
    gesture_ = 0;
}

void Selectable::onEnable() { InputSystem::of(runtime()).addSelectable(this); }

void Selectable::onDisable() {
    releaseFinger();
    InputSystem::of(runtime()).removeSelectable(this);
}

} // namespace limber
