#pragma once
#include "engine/physics/Collider.h"

namespace limber {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    // End to end, caps included; shorter than the diameter makes a sphere.
    float height() const { return height_; }
    void setHeight(float height);
    // The long axis: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void setDirection(int direction);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

} // namespace limber
