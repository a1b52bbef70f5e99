#pragma once
// The runtime's UI: the switched-on canvases, their drawing order, hit-testing
// and presses (see PointerHandler: buttons click on down and up over the same
// button).
//
// Drawing order: root canvases by sortingOrder (ties: the order they were
// switched on), and within a canvas its tree depth first, parent before
// children, children in sibling order, graphics on one object in component
// order. Later draws on top, so hit-testing walks the same order backwards.
#include "engine/core/Runtime.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>
#include <vector>

namespace limber {

class Button;
class Canvas;
class Component;
class Graphic;
class PointerHandler;

class UiSystem : public RuntimeSystem {
public:
    explicit UiSystem(Runtime& runtime);

    static UiSystem& of(Runtime& runtime);

    // Lays out every switched-on canvas; run before input is delivered and again
    // after the frame's updates, so drawing sees the final layout.
    void layout();

    // Queries lay out first, so they see this moment's layout.
    // The topmost active, enabled raycast target under a screen point, or none.
    Graphic* raycast(const glm::vec2& screenPoint);
    bool isPointerOverUi(const glm::vec2& screenPoint) { return raycast(screenPoint) != nullptr; }
    // The component that a press at this point goes to (a Button, a Slider, ...), or none.
    Component* handlerAt(const glm::vec2& screenPoint);
    // The button a press at this point goes to (it may not be interactable).
    Button* buttonAt(const glm::vec2& screenPoint);

    // Pointer delivery (the input system calls these).
    void pointerDown(int fingerId, const glm::vec2& screenPoint);
    void pointerMove(int fingerId, const glm::vec2& screenPoint);
    void pointerUp(int fingerId, const glm::vec2& screenPoint);
    void pointerCancel(int fingerId);

    // Root canvases in drawing order.
    const std::vector<Canvas*>& rootCanvases() const;
    // Every graphic that draws this frame, in drawing order; `out` is cleared first.
    // Lays out first, so each graphic's rectTransform()->laidOutScreenCorners()
    // is where to draw it.
    void collectDrawOrder(std::vector<Graphic*>& out);

    FrameSlot frameSlot() const override { return FrameSlot::UiLayout; }
    void afterLateUpdate() override { layout(); }

    // Canvases register themselves while they are enabled.
    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);

private:
    struct Press {
        int fingerId;
        Ref<Component> component;
        PointerHandler* handler;
        glm::vec2 pressPosition;
        glm::vec2 lastPosition;
    };
    Press* findPress(int fingerId);

    [[maybe_unused]] Runtime& runtime_;
    std::vector<Canvas*> canvases_;        // in the order they were switched on
    mutable std::vector<Canvas*> sorted_;  // scratch: roots in drawing order
    std::vector<Press> presses_;
};

} // namespace limber
