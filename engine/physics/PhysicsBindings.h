#pragma once
// Internal to engine/physics: the Bullet objects behind colliders and rigid
// bodies. Only the physics .cpp files include this (and so Bullet).
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace limber {

class Collider;
class Rigidbody;

// Stored in each Bullet object's user pointer: who it stands for.
struct PhysicsOwner {
    Collider* collider = nullptr; // a static collider or a trigger
    Rigidbody* body = nullptr;    // a rigid body made of its solid colliders
};

struct ColliderBinding {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // static collider or trigger; null when part of a body
    Rigidbody* attached = nullptr;
    glm::vec3 builtScale{1.f};
    bool dirty = true;
    unsigned long long serial = 0; // order of joining the world
    PhysicsOwner owner;
};

struct BodyBinding {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder; // a body without solid colliders still falls
    std::vector<Collider*> parts;               // solid colliders, in compound child order
    glm::vec3 lastPosition{0.f};                // the pose last written to or read from the transform
    glm::quat lastRotation{1.f, 0.f, 0.f, 0.f};
    btVector3 velocityBeforeStep{0, 0, 0};
    bool dirty = true;
    bool motionDirty = false; // kinematic or gravity changed: switched in place on the live body
    PhysicsOwner owner;
};

struct JointBinding {
    std::unique_ptr<btTypedConstraint> constraint; // none while either body is missing or both are kinematic
    bool dirty = true;
};

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

} // namespace limber
