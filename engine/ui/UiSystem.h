#pragma once
// The runtime's UI: the switched-on canvases, their drawing order, hit-testing
// and button presses.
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
class Graphic;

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
    // The button that a press at this point belongs to (it may not be interactable).
    Button* buttonAt(const glm::vec2& screenPoint);

    // Pointer delivery (the input system calls these).
    void pointerDown(int fingerId, const glm::vec2& screenPoint);
    void pointerUp(int fingerId, const glm::vec2& screenPoint);
    void pointerCancel(int fingerId);

    // Root canvases in drawing order.
    const std::vector<Canvas*>& rootCanvases() const;
    // Every graphic that draws this frame, in drawing order; `out` is cleared first.
    void collectDrawOrder(std::vector<Graphic*>& out);

    void afterLateUpdate() override { layout(); }

    // Canvases register themselves while they are enabled.
    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);

private:
    struct Press {
        int fingerId;
        Ref<Button> button;
    };

    Runtime& runtime_;
    std::vector<Canvas*> canvases_;        // in the order they were switched on
    mutable std::vector<Canvas*> sorted_;  // scratch: roots in drawing order
    std::vector<Press> presses_;
};

} // namespace limber
