/*
 * A sphere collider whose private radius changes through setRadius, which also calls
 * shapeChanged().
 */
#pragma once
#include "engine/physics/Collider.h"

namespace limber {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

} // namespace limber
