#pragma once
#include "engine/physics/Collider.h"

namespace limber {

class BoxCollider : public Collider {
public:
    // Full extents in the object's local frame.
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);

    ColliderShape shape() const override;

private:
    glm::vec3 size_{1.f};
};

} // namespace limber
