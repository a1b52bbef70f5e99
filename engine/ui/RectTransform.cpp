/*
 * Turns anchors, pivot and size into a rectangle and a local position, and through the world
 * matrix into screen pixels. place does the arithmetic; applyLayoutUnderCanvas writes the position
 * to the transform and keeps the rectangle in laidOutRect_. The screen methods first lay out the
 * object's ancestors and itself, while the laidOut methods use the rectangle the last layout left.
 * On an object with an enabled root canvas, the canvas's rectangle replaces the one from the
 * anchors.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>

namespace limber {

LIMBER_COMPONENT(RectTransform) {
    type.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("pivot", &RectTransform::pivot);
}

namespace {
// Asked for every element at every layout: an exact type test per component is
// much cheaper than a failing dynamic_cast (Canvas has no subclasses).
Canvas* canvasOn(const SceneObject& o) {
    for (const auto& c : o.components()) {
        const Component& component = *c; // named: clang warns of a typeid operand with side effects
        if (typeid(component) == typeid(Canvas) && !c->isDestroyed()) return static_cast<Canvas*>(c.get());
    }
    return nullptr;
}

Canvas* rootCanvasOn(const SceneObject& o) {
    Canvas* c = canvasOn(o);
    return c && c->enabled() && c->isRootCanvas() ? c : nullptr;
}

// Lays out from the top of the chain down to `o`, so that every parent's
// transform is current before a child's world rectangle is read.
void applyChain(SceneObject& o) {
    if (SceneObject* p = o.parent()) applyChain(*p);
    // The canvas goes first because the RectTransform on the same object copies its rectangle.
    if (Canvas* c = rootCanvasOn(o)) c->applyScreen();
    if (auto* r = o.getComponent<RectTransform>()) r->applyLayout();
}
} // namespace

// Looks at this one parent and does not search further up. The parent's localRect() works its way
// up in turn, so the answer comes from the current fields, not from the last layout.
Rect RectTransform::parentRectOf(const SceneObject* parent) {
    if (!parent) return {};
    if (Canvas* c = rootCanvasOn(*parent)) return c->localRect();
    if (auto* r = parent->getComponent<RectTransform>()) return r->localRect();
    return {};
}

namespace {
struct Placement {
    glm::vec2 position; // of the pivot, in the parent's local units
    Rect rect;          // relative to the pivot
};

Placement place(const RectTransform& r, const Rect& parent) {
    glm::vec2 lo = parent.min() + r.anchorMin * parent.size();
    glm::vec2 hi = parent.min() + r.anchorMax * parent.size();
    glm::vec2 size = hi - lo + r.sizeDelta;
    glm::vec2 origin = -r.pivot * size;
    return {lo + (hi - lo) * r.pivot + r.anchoredPosition, {origin.x, origin.y, size.x, size.y}};
}

std::array<glm::vec2, 4> cornersOf(const Rect& local, const glm::mat4& m) {
    std::array<glm::vec2, 4> corners{local.min(), glm::vec2(local.x, local.y + local.height), local.max(),
                                     glm::vec2(local.x + local.width, local.y)};
    for (glm::vec2& c : corners) c = glm::vec2(m * glm::vec4(c, 0.f, 1.f));
    return corners;
}

Rect boundsOf(const std::array<glm::vec2, 4>& corners) {
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const glm::vec2& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}
} // namespace

Rect RectTransform::localRect() const {
    if (Canvas* c = rootCanvasOn(sceneObject())) return c->localRect();
    return place(*this, parentRectOf(sceneObject().parent())).rect;
}

glm::vec2 RectTransform::layoutPosition() const { return place(*this, parentRectOf(sceneObject().parent())).position; }

void RectTransform::applyLayout() { applyLayoutIn(parentRectOf(sceneObject().parent())); }

void RectTransform::applyLayoutIn(const Rect& parentRect) {
    if (Canvas* c = rootCanvasOn(sceneObject())) {
        laidOutRect_ = c->localRect(); // the canvas places itself
        return;
    }
    applyLayoutUnderCanvas(parentRect);
}

void RectTransform::applyLayoutUnderCanvas(const Rect& parentRect) {
    Transform& t = transform();
    glm::vec3 local = t.localPosition();
    // Empty until the first layout, which therefore overwrites the transform's x and y instead of
    // taking them for a move.
    if (applied_) {
        // Whoever moved the transform since the last layout meant it: keep the move.
        glm::vec2 moved{local.x - applied_->x, local.y - applied_->y};
        // If layout wrote x 100 and a tween has since set 130, anchoredPosition.x grows by 30 and
        // place arrives at 130 again.
        if (moved.x != 0.f || moved.y != 0.f) anchoredPosition += moved;
    }
    Placement p = place(*this, parentRect);
    t.setLocalPosition({p.position.x, p.position.y, local.z});
    applied_ = p.position;
    laidOutRect_ = p.rect;
}

// Only stores the fields; the transform follows at the next layout. applied_ is left alone, so a
// move not yet taken over is still added to the new position.
void RectTransform::set(glm::vec2 min, glm::vec2 max, glm::vec2 position, glm::vec2 size, glm::vec2 pivotPoint) {
    anchorMin = min;
    anchorMax = max;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

std::array<glm::vec2, 4> RectTransform::screenCorners() {
    applyChain(sceneObject());
    return cornersOf(laidOutRect_, transform().worldMatrix());
}

Rect RectTransform::screenRect() { return boundsOf(screenCorners()); }

glm::vec3 RectTransform::screenPointToLocal(const glm::vec2& screenPoint) {
    applyChain(sceneObject());
    // Needs a matrix that can be inverted, so no zero scale on the element or its ancestors.
    return glm::vec3(glm::inverse(transform().worldMatrix()) * glm::vec4(screenPoint, 0.f, 1.f));
}

std::array<glm::vec2, 4> RectTransform::laidOutScreenCorners() const {
    return cornersOf(laidOutRect_, transform().worldMatrix());
}

Rect RectTransform::laidOutScreenRect() const { return boundsOf(laidOutScreenCorners()); }

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

} // namespace limber
