#include "engine/ui/Button.h"

#include "engine/core/FieldCodec.h"

namespace limber {

LIMBER_COMPONENT(Button) {
    type.field("interactable", &Button::interactable).field("onClick", &Button::onClick).operation("Click", &Button::click);
}

void Button::click() {
    if (canClick()) onClick.invoke();
}

} // namespace limber
