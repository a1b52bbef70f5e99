/*
 * Counts the presses held on the button, so a release clicks only after a counted press and
 * several fingers can hold it at once.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldCodec.h"

namespace limber {

LIMBER_COMPONENT(Button) {
    type.field("interactable", &Button::interactable).field("onClick", &Button::onClick).operation("Click", &Button::click);
}

void Button::click() {
    if (canClick()) onClick.invoke();
}

void Button::onPointerDown(const UiPointer&) {
    if (canClick()) ++pressCount_;
}

void Button::onPointerUp(const UiPointer&, bool releasedOver) {
    if (pressCount_ == 0) return; // not pressed while it could be clicked
    // Lowered before click(), so onClick handlers no longer see this press in pressed().
    --pressCount_;
    if (releasedOver) click();
}

void Button::onPointerCancel(int) {
    if (pressCount_ > 0) --pressCount_;
}

} // namespace limber
