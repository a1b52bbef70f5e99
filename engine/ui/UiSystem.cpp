/*
 * Lays out the canvases, finds what lies under a screen point and delivers each finger's press to
 * one handler. Adding or removing a canvas only marks the layout stale; raycast and
 * collectDrawOrder bring it up to date before they read rectangles. A press is tied to the handler
 * found at pointerDown: moves go to that component wherever the finger is, and pointerUp hit-tests
 * again only to tell it whether the release was over it. Layout, drawing and hit-testing all start
 * from rootCanvases, which keep one order for them.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/RuntimeModule.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace limber {

namespace {
// Parents first, handing each child its parent's rectangle. Everything below a root
// canvas is nested in it, so no object met here is a root canvas itself.
void layoutTree(SceneObject& o, const Rect& rect) {
    for (Transform* child : o.transform().children()) {
        SceneObject& c = child->sceneObject();
        if (!c.activeInHierarchy()) continue;
        // A child without a RectTransform hands a default Rect down, not its parent's rectangle.
        Rect childRect{};
        if (auto* r = c.getComponent<RectTransform>()) {
            r->applyLayoutUnderCanvas(rect);
            childRect = r->laidOutLocalRect();
        }
        layoutTree(c, childRect);
    }
}

// Back to front: children above their parent, later siblings above earlier ones.
Graphic* hitTree(SceneObject& o, const glm::vec2& p) {
    if (!o.activeInHierarchy()) return nullptr;
    auto& children = o.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* g = hitTree((*it)->sceneObject(), p)) return g;
    auto& components = o.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        // A graphic that fails this test does not block: the search goes on to whatever lies
        // beneath it.
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (RectTransform* r = g->rectTransform(); r && r->laidOutScreenRect().contains(p)) return g;
    }
    return nullptr;
}

// Visits objects in the reverse of hitTree's order, so the last graphic collected is the first one
// tried for a hit. Graphics that are not raycast targets are collected too.
void collectTree(SceneObject& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled() && g->rectTransform())
            out.push_back(g);
    for (Transform* child : o.transform().children()) collectTree(child->sceneObject(), out);
}
} // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
    // These sizes only save early reallocations; they are not limits.
    canvases_.reserve(16);
    sorted_.reserve(16);
    presses_.reserve(10);
}

UiSystem& UiSystem::of(Runtime& runtime) { return runtimeModule<UiSystem>(runtime); }

void UiSystem::addCanvas(Canvas* canvas) {
    // A canvas added again keeps its earlier place, which decides ties in sortingOrder.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    stale_ = true;
}

void UiSystem::removeCanvas(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
    stale_ = true;
}

// Refills one shared vector on each call, so a returned reference shows the newest result, and a
// call made while looping over it would upset the loop. Only a strictly greater order swaps:
// orders 5, 0, 5 become 0, then the two fives as they were added.
const std::vector<Canvas*>& UiSystem::rootCanvases() const {
    sorted_.clear();
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) sorted_.push_back(c);
    // Insertion sort: stable, in place, and the list is short.
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    return sorted_;
}

void UiSystem::layoutIfStale() {
    const Screen& screen = Screen::of(runtime_);
    if (stale_ || laidOutScreen_ != glm::ivec2(screen.width(), screen.height())) layout();
}

void UiSystem::layout() {
    const Screen& screen = Screen::of(runtime_);
    // Cleared before the work, so that a canvas added or removed during the layout marks it stale
    // again.
    stale_ = false;
    laidOutScreen_ = {screen.width(), screen.height()};
    for (Canvas* c : rootCanvases()) {
        c->applyScreen();
        SceneObject& root = c->sceneObject();
        if (auto* r = root.getComponent<RectTransform>()) r->applyLayoutIn({});
        layoutTree(root, c->localRect());
    }
}

Graphic* UiSystem::raycast(const glm::vec2& screenPoint) {
    layoutIfStale();
    const auto& roots = rootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (Graphic* g = hitTree((*it)->sceneObject(), screenPoint)) return g;
    return nullptr;
}

// Climbs from the graphic that was hit to the nearest object with an enabled handler, so a press
// on a button's picture or label reaches the button. A graphic with no handler above it yields
// none, even when a handler lies beneath it on the screen.
Component* UiSystem::handlerAt(const glm::vec2& screenPoint) {
    Graphic* g = raycast(screenPoint);
    if (!g) return nullptr;
    for (SceneObject* o = &g->sceneObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

// Null also when the nearest handler is another kind, such as a slider inside a button.
Button* UiSystem::buttonAt(const glm::vec2& screenPoint) { return dynamic_cast<Button*>(handlerAt(screenPoint)); }

// The result points into presses_ and is good only until a press is added or removed.
UiSystem::Press* UiSystem::findPress(int fingerId) {
    for (Press& p : presses_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

void UiSystem::pointerDown(int fingerId, const glm::vec2& screenPoint) {
    pointerCancel(fingerId); // a finger that went down twice keeps only its newest press
    Component* c = handlerAt(screenPoint);
    if (!c) return;
    auto* handler = dynamic_cast<PointerHandler*>(c);
    // Recorded before the handler is told, so the press already exists if the handler calls back
    // into this system.
    presses_.push_back({fingerId, Ref<Component>(c), handler, screenPoint, screenPoint});
    handler->onPointerDown({fingerId, screenPoint, screenPoint, {0.f, 0.f}});
}

void UiSystem::pointerMove(int fingerId, const glm::vec2& screenPoint) {
    Press* p = findPress(fingerId);
    if (!p) return;
    UiPointer pointer{fingerId, screenPoint, p->pressPosition, screenPoint - p->lastPosition};
    // Updated even when the component is switched off, so a drag that resumes gets only the newest
    // step. From (10, 10) to (14, 9) the delta is (4, -1).
    p->lastPosition = screenPoint;
    Component* c = p->component.get();
    if (c && c->isActiveAndEnabled()) p->handler->onPointerDrag(pointer);
}

void UiSystem::pointerUp(int fingerId, const glm::vec2& screenPoint) {
    Press* p = findPress(fingerId);
    if (!p) return;
    // Copied because the erase below invalidates p. With the press gone before the handler runs,
    // the handler can add or cancel presses freely.
    Press press = *p;
    presses_.erase(presses_.begin() + (p - presses_.data()));
    Component* c = press.component.get();
    if (!c) return;
    if (!c->isActiveAndEnabled()) {
        // A component switched off during the press gets a cancel instead of an up.
        press.handler->onPointerCancel(fingerId);
        return;
    }
    bool over = handlerAt(screenPoint) == c;
    press.handler->onPointerUp({fingerId, screenPoint, press.pressPosition, screenPoint - press.lastPosition}, over);
}

void UiSystem::pointerCancel(int fingerId) {
    Press* p = findPress(fingerId);
    if (!p) return;
    Press press = *p;
    presses_.erase(presses_.begin() + (p - presses_.data()));
    // The raw handler pointer belongs to the same object as the component, so it may be used only
    // while that reference still holds.
    if (press.component) press.handler->onPointerCancel(fingerId);
}

void UiSystem::collectDrawOrder(std::vector<Graphic*>& out) {
    out.clear();
    layoutIfStale();
    for (Canvas* c : rootCanvases()) collectTree(c->sceneObject(), out);
}

} // namespace limber
