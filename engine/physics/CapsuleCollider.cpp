/*
 * Holds a capsule's radius, height and long axis and describes them as a ColliderShape. Each
 * accepted change is stored first and then announced through shapeChanged().
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

#include <string>

namespace limber {

LIMBER_COMPONENT(CapsuleCollider) {
    type.base<Collider>()
        .property("radius", &CapsuleCollider::setRadius)
        .property("height", &CapsuleCollider::setHeight)
        .property("direction", &CapsuleCollider::setDirection);
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = positiveSize(radius, "radius");
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = positiveSize(height, "height");
    shapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
    // A bad direction is refused, not clamped, and no shape change is announced.
    if (direction < 0 || direction > 2) {
        Log::warning("CapsuleCollider on \"" + sceneObject().path() + "\": direction " + std::to_string(direction) +
                     " is not 0, 1 or 2; kept " + std::to_string(direction_));
        return;
    }
    direction_ = direction;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    // With the defaults, the straight part between the caps is 2 - 2 * 0.5 = 1 long.
    s.height = height_;
    s.axis = direction_;
    return s;
}

} // namespace limber
