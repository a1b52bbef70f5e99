/*
 * Keeps a body's settings and motion on the component and hands them to Bullet when a usable body
 * exists. A changed setting is stored first, then reported to the physics world if world_ is set.
 * Velocity, force and torque calls go through liveBody: with a body they act on Bullet directly,
 * otherwise velocities and pending sums wait in fields. Callers also check isKinematic_, so a
 * kinematic body takes no forces and its velocity is just a stored value.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

namespace limber {

// Names exist for the single flags and the full groups; a mix such as FreezePositionX |
// FreezePositionY (2 | 4 = 6) has no entry.
template <>
struct EnumNames<RigidbodyConstraints> {
    static const std::vector<std::pair<RigidbodyConstraints, const char*>>& values() {
        using C = RigidbodyConstraints;
        static const std::vector<std::pair<C, const char*>> v{
            {C::None, "None"},
            {C::FreezePositionX, "FreezePositionX"},
            {C::FreezePositionY, "FreezePositionY"},
            {C::FreezePositionZ, "FreezePositionZ"},
            {C::FreezePosition, "FreezePosition"},
            {C::FreezeRotationX, "FreezeRotationX"},
            {C::FreezeRotationY, "FreezeRotationY"},
            {C::FreezeRotationZ, "FreezeRotationZ"},
            {C::FreezeRotation, "FreezeRotation"},
            {C::FreezeAll, "FreezeAll"}};
        return v;
    }
};

// Properties are bound to the setters, not the fields, so a value assigned by name gets the same
// checks and reaches the world the same way.
LIMBER_COMPONENT(Rigidbody) {
    type.property("mass", &Rigidbody::setMass)
        .property("useGravity", &Rigidbody::setUseGravity)
        .property("isKinematic", &Rigidbody::setKinematic)
        .property("drag", &Rigidbody::setDrag)
        .property("angularDrag", &Rigidbody::setAngularDrag)
        .property("constraints", &Rigidbody::setConstraints)
        .property("velocity", &Rigidbody::setVelocity)
        .property("angularVelocity", &Rigidbody::setAngularVelocity)
        .operation("WakeUp", &Rigidbody::wakeUp);
}

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A body about to turn dynamic is still kinematic in Bullet until the next step: what
// is asked of it meanwhile is kept, and given to it then.
btRigidBody* liveBody(BodyBinding* binding) {
    if (!binding || !binding->body) return nullptr;
    // The opposite change is not caught here: a body about to turn kinematic is still returned,
    // which is why callers test isKinematic_ as well.
    if (binding->motionDirty && binding->body->isKinematicObject()) return nullptr;
    return binding->body.get();
}

} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Runs before the members are destroyed, so binding_ still exists while the world lets go of
    // the body.
    if (world_) world_->remove(*this);
}

void Rigidbody::onEnable() { PhysicsWorld::of(runtime()).add(*this); }

void Rigidbody::onDisable() {
    if (world_) world_->remove(*this);
}

void Rigidbody::settingsChanged() {
    if (world_) world_->changed(*this);
}

void Rigidbody::setMass(float mass) {
    // Bullet treats zero mass as static, and addForce divides impulses by mass_. NaN and infinity
    // also end up as 0.0001.
    if (!std::isfinite(mass) || mass <= 0) {
        Log::warning("Rigidbody on \"" + sceneObject().path() + "\": mass " + std::to_string(mass) +
                     " is not positive; clamped to 0.0001");
        mass = 1e-4f;
    }
    mass_ = mass;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (world_) world_->motionChanged(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (world_) world_->motionChanged(*this);
    // A body that starts following its transform forgets how it was moving.
    if (kinematic) velocity_ = angularVelocity_ = glm::vec3(0.f);
}

void Rigidbody::setDrag(float drag) {
    // Negative, NaN and infinite drag silently become 0.
    drag_ = std::isfinite(drag) && drag > 0 ? drag : 0.f;
    settingsChanged();
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) && drag > 0 ? drag : 0.f;
    settingsChanged();
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    settingsChanged();
}

glm::vec3 Rigidbody::velocity() const {
    // The simulation changes a dynamic body's speed, so Bullet holds the current value and
    // velocity_ may be stale.
    if (btRigidBody* body = liveBody(binding_.get()); body && !isKinematic_) return toGlm(body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& velocity) {
    if (!finite(velocity)) return;
    velocity_ = velocity;
    if (btRigidBody* body = liveBody(binding_.get()); body && !isKinematic_) {
        // The linear factor scales each axis, so an axis with factor 0 gets no speed. Bullet does
        // not move a sleeping body, hence the activate.
        body->setLinearVelocity(toBt(velocity) * body->getLinearFactor());
        body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = liveBody(binding_.get()); body && !isKinematic_) return toGlm(body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
    if (!finite(velocity)) return;
    angularVelocity_ = velocity;
    if (btRigidBody* body = liveBody(binding_.get()); body && !isKinematic_) {
        body->setAngularVelocity(toBt(velocity) * body->getAngularFactor());
        body->activate(true);
    }
}

// Read from the transform, so a position just set by code shows before the next step.
glm::vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (!finite(force) || isKinematic_) return;
    btRigidBody* body = liveBody(binding_.get());
    switch (mode) {
    case ForceMode::Acceleration:
    case ForceMode::Force: {
        // With mass 2, an acceleration of 3 becomes a force of 6.
        glm::vec3 f = mode == ForceMode::Acceleration ? force * mass_ : force;
        if (body) body->applyCentralForce(toBt(f));
        else pendingForce_ += f;
        break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
        // With mass 2, an impulse of 10 adds 5 to the velocity. Going through velocity() and
        // setVelocity() makes this work without a live body too.
        glm::vec3 dv = mode == ForceMode::Impulse ? force / mass_ : force;
        setVelocity(velocity() + dv);
        break;
    }
    }
    if (body) body->activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (!finite(torque) || isKinematic_) return;
    btRigidBody* body = liveBody(binding_.get());
    switch (mode) {
    case ForceMode::Acceleration:
    case ForceMode::Force: {
        glm::vec3 t = mode == ForceMode::Acceleration ? torque * mass_ : torque;
        // Torques given before a body is usable add up in pendingTorque_ instead of replacing each
        // other.
        if (body) body->applyTorque(toBt(t));
        else pendingTorque_ += t;
        break;
    }
    case ForceMode::Impulse:
        if (body) body->applyTorqueImpulse(toBt(torque));
        else angularVelocity_ += torque / mass_;
        break;
    case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + torque); break;
    }
    if (body) body->activate(true);
}

void Rigidbody::wakeUp() {
    if (btRigidBody* body = liveBody(binding_.get())) body->activate(true);
}

} // namespace limber
