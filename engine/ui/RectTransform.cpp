#include "engine/ui/RectTransform.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace limber {

LIMBER_COMPONENT(RectTransform) {
    type.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("pivot", &RectTransform::pivot);
}

namespace {
Canvas* rootCanvasOn(const SceneObject& o) {
    Canvas* c = o.getComponent<Canvas>();
    return c && c->enabled() && c->isRootCanvas() ? c : nullptr;
}

// Lays out from the top of the chain down to `o`, so that every parent's
// transform is current before a child's world rectangle is read.
void applyChain(SceneObject& o) {
    if (SceneObject* p = o.parent()) applyChain(*p);
    if (Canvas* c = rootCanvasOn(o)) c->applyScreen();
    else if (auto* r = o.getComponent<RectTransform>()) r->applyLayout();
}
} // namespace

Rect RectTransform::parentRectOf(const SceneObject* parent) {
    if (!parent) return {};
    if (Canvas* c = rootCanvasOn(*parent)) return c->localRect();
    if (auto* r = parent->getComponent<RectTransform>()) return r->localRect();
    return {};
}

Rect RectTransform::localRect() const {
    if (Canvas* c = rootCanvasOn(sceneObject())) return c->localRect();
    Rect parent = parentRectOf(sceneObject().parent());
    glm::vec2 lo = parent.min() + anchorMin * parent.size();
    glm::vec2 hi = parent.min() + anchorMax * parent.size();
    glm::vec2 size = hi - lo + sizeDelta;
    glm::vec2 origin = -pivot * size;
    return {origin.x, origin.y, size.x, size.y};
}

glm::vec2 RectTransform::layoutPosition() const {
    Rect parent = parentRectOf(sceneObject().parent());
    glm::vec2 lo = parent.min() + anchorMin * parent.size();
    glm::vec2 hi = parent.min() + anchorMax * parent.size();
    return lo + (hi - lo) * pivot + anchoredPosition;
}

void RectTransform::applyLayout() {
    if (rootCanvasOn(sceneObject())) return; // the canvas places itself
    Transform& t = transform();
    glm::vec3 local = t.localPosition();
    if (applied_) {
        // Whoever moved the transform since the last layout meant it: keep the move.
        glm::vec2 moved{local.x - applied_->x, local.y - applied_->y};
        if (moved.x != 0.f || moved.y != 0.f) anchoredPosition += moved;
    }
    glm::vec2 p = layoutPosition();
    t.setLocalPosition({p.x, p.y, local.z});
    applied_ = p;
}

void RectTransform::set(glm::vec2 min, glm::vec2 max, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint) {
    anchorMin = min;
    anchorMax = max;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

Rect RectTransform::screenRect() {
    applyChain(sceneObject());
    Rect local = localRect();
    glm::mat4 m = transform().worldMatrix();
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (glm::vec2 corner : {local.min(), local.max(), glm::vec2(local.x, local.y + local.height),
                             glm::vec2(local.x + local.width, local.y)}) {
        glm::vec2 p = glm::vec2(m * glm::vec4(corner, 0.f, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

} // namespace limber
