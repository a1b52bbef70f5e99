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

    // Lays out every switched-on canvas. The frame does it once, after its
    // updates (afterLateUpdate): drawing, and the next frame's input, see that
    // layout, which is what is on the screen.
    void layout();
    // Lays out only when the last layout is out of date: never done, a canvas
    // switched on or off, or the screen resized since.
    void layoutIfStale();

    // Queries use the last layout (laid out first when it is stale).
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
    // After layoutIfStale, so each graphic's rectTransform()->laidOutScreenCorners()
    // is where to draw it.
    void collectDrawOrder(std::vector<Graphic*>& out);

    FrameSlot frameSlot() const override { return FrameSlot::UiLayout; }
    void afterLateUpdate() override { layout(); }
    bool runsWhilePaused() const override { return true; }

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

    Runtime& runtime_;
    std::vector<Canvas*> canvases_;        // in the order they were switched on
    mutable std::vector<Canvas*> sorted_;  // scratch: roots in drawing order
    std::vector<Press> presses_;
    bool stale_ = true;
    glm::ivec2 laidOutScreen_{0, 0};
};

} // namespace limber
