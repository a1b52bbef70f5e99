#pragma once
// Base of the collider components. A collider belongs to the nearest rigid body
// on its object or an ancestor; without one it is static. A trigger reports
// overlaps instead of pushing.
#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

#include <glm/glm.hpp>
#include <memory>

namespace limber {

class PhysicsWorld;
class Rigidbody;
struct ColliderBinding;

class Collider : public Component {
public:
    Collider(); // out of line with the destructor: the binding is complete only there
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape in the object's local frame.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);

    // How much of the speed into a contact comes back out of it, 0 to 1; the
    // livelier of two touching colliders sets the bounce. A body takes its parts' highest.
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // The rigid body that moves this collider; null for a static one.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Size fields call this so that a live shape is rebuilt.
    void shapeChanged();
    // Zero, negative or non-finite sizes are clamped (with a warning) so Bullet never sees them.
    float positiveSize(float value, const char* what);

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    float bounciness_ = 0.f;
    glm::vec3 center_{0.f};
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<ColliderBinding> binding_; // the physics world's; complete only in engine/physics
};

} // namespace limber
