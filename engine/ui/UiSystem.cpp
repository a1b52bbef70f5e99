#include "engine/ui/UiSystem.h"

#include "engine/core/RuntimeModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace limber {

namespace {
void layoutTree(SceneObject& o) {
    for (Transform* child : o.transform().children()) {
        SceneObject& c = child->sceneObject();
        if (!c.activeInHierarchy()) continue;
        if (auto* r = c.getComponent<RectTransform>()) r->applyLayout();
        layoutTree(c);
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
        if (g && g->raycastTarget && g->isActiveAndEnabled() && g->screenRect().contains(p)) return g;
    }
    return nullptr;
}

void collectTree(SceneObject& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled() && g->rectTransform())
            out.push_back(g);
    for (Transform* child : o.transform().children()) collectTree(child->sceneObject(), out);
}
} // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
    canvases_.reserve(16);
    sorted_.reserve(16);
    presses_.reserve(10);
}

UiSystem& UiSystem::of(Runtime& runtime) { return runtimeModule<UiSystem>(runtime); }

void UiSystem::addCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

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

void UiSystem::layout() {
    for (Canvas* c : rootCanvases()) {
        c->applyScreen();
        layoutTree(c->sceneObject());
    }
}

Graphic* UiSystem::raycast(const glm::vec2& screenPoint) {
    layout();
    const auto& roots = rootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (Graphic* g = hitTree((*it)->sceneObject(), screenPoint)) return g;
    return nullptr;
}

Button* UiSystem::buttonAt(const glm::vec2& screenPoint) {
    Graphic* g = raycast(screenPoint);
    if (!g) return nullptr;
    for (SceneObject* o = &g->sceneObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

void UiSystem::pointerDown(int fingerId, const glm::vec2& screenPoint) {
    pointerCancel(fingerId); // a finger that went down twice keeps only its newest press
    Button* b = buttonAt(screenPoint);
    if (!b || !b->canClick()) return;
    ++b->pressCount_;
    presses_.push_back({fingerId, Ref<Button>(b)});
}

void UiSystem::pointerUp(int fingerId, const glm::vec2& screenPoint) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == fingerId; });
    if (it == presses_.end()) return;
    Ref<Button> pressed = it->button;
    presses_.erase(it);
    Button* b = pressed.get();
    if (!b) return;
    if (b->pressCount_ > 0) --b->pressCount_;
    if (b->canClick() && buttonAt(screenPoint) == b) b->click();
}

void UiSystem::pointerCancel(int fingerId) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == fingerId; });
    if (it == presses_.end()) return;
    if (Button* b = it->button.get(); b && b->pressCount_ > 0) --b->pressCount_;
    presses_.erase(it);
}

void UiSystem::collectDrawOrder(std::vector<Graphic*>& out) {
    out.clear();
    layout();
    for (Canvas* c : rootCanvases()) collectTree(c->sceneObject(), out);
}

} // namespace limber
