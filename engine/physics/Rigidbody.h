#pragma once
// A body moved by the physics world. Dynamic bodies fall and collide and write
// their pose to the transform after each step; kinematic ones follow their
// transform and push dynamic bodies aside. Its shape is made of the solid
// colliders on its object and on descendants without a rigid body of their own.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <memory>

namespace limber {

class PhysicsWorld;
struct BodyBinding;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 6),
};

class Rigidbody : public Component {
public:
    Rigidbody(); // out of line with the destructor: the binding is complete only there
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    // Linear and angular drag per second (0: none).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);

    // World units per second; radians per second.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& velocity);
    // World position of the body (its object's position).
    glm::vec3 position() const;

    // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A sleeping body starts moving again.
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void settingsChanged();

    float mass_ = 1.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while there is no live body (switched off, or not built yet).
    glm::vec3 velocity_{0.f};
    glm::vec3 angularVelocity_{0.f};
    glm::vec3 pendingForce_{0.f};
    glm::vec3 pendingTorque_{0.f};
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<BodyBinding> binding_; // the physics world's; complete only in engine/physics
};

inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool hasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

} // namespace limber
