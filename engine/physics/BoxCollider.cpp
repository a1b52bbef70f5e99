/*
 * Holds a box's size and hands it out as a ColliderShape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldCodec.h"

namespace limber {

LIMBER_COMPONENT(BoxCollider) { type.base<Collider>().property("size", &BoxCollider::setSize); }

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = {positiveSize(size.x, "size x"), positiveSize(size.y, "size y"), positiveSize(size.z, "size z")};
    // Comes after the store, so that shape() gives the new size from here on.
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

} // namespace limber
