#pragma once
// A UI component that takes presses: Button, Slider, or a game component that
// reads drags on a screen area. Mix it into a Component:
//
//   class CharacterSpinner : public Component, public PointerHandler { ... };
//
// A press lands on the topmost raycast target under the finger; the handler is
// the nearest active, enabled one on that object or an ancestor. It keeps the
// finger until the finger comes up: drags go to it wherever the finger moves.
#include <glm/glm.hpp>

namespace limber {

struct UiPointer {
    int fingerId = 0;
    glm::vec2 position{0.f};      // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.f}; // where the press began
    glm::vec2 delta{0.f};         // since the previous event of this finger
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const UiPointer&) {}
    virtual void onPointerDrag(const UiPointer&) {}
    // releasedOver: the finger came up over this same handler.
    virtual void onPointerUp(const UiPointer&, bool releasedOver) { (void)releasedOver; }
    // The press ended without an up (the finger was cancelled, or the handler switched off).
    virtual void onPointerCancel(int fingerId) { (void)fingerId; }
};

} // namespace limber
