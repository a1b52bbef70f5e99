#pragma once
// A clickable element. A press lands on the topmost raycast target under the
// pointer; the button it belongs to is the nearest Button on that object or an
// ancestor. A click fires when the same finger goes down and comes up over the
// same active, interactable button.
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/PointerHandler.h"

namespace limber {

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    EventList onClick;

    // A finger is down on this button (for a pressed look).
    bool pressed() const { return pressCount_ > 0; }
    bool canClick() const { return interactable && isActiveAndEnabled(); }
    // Invokes onClick when the button can be clicked; what a completed press does.
    void click();

    void onDisable() override { pressCount_ = 0; }
    void onPointerDown(const UiPointer&) override;
    void onPointerUp(const UiPointer&, bool releasedOver) override;
    void onPointerCancel(int) override;

private:
    int pressCount_ = 0;
};

} // namespace limber
