/*
 * Keeps a sphere's radius and hands it out as a ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/FieldCodec.h"

namespace limber {

// Bound to the setter, not the field, so property writes also reach shapeChanged().
LIMBER_COMPONENT(SphereCollider) { type.base<Collider>().property("radius", &SphereCollider::setRadius); }

void SphereCollider::setRadius(float radius) {
    radius_ = positiveSize(radius, "radius");
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

} // namespace limber
