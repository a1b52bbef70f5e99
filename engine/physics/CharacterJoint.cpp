/*
 * Keeps a joint's settings and rest pose, and passes changes on to the PhysicsWorld it belongs to.
 * Enabling captures the rest pose and then adds the joint; disabling or destroying removes it. The
 * setters store their value first and then call settingsChanged(), which does nothing while world_
 * is null.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace limber {

LIMBER_COMPONENT(CharacterJoint) {
    type.field("connectedBody", &CharacterJoint::connectedBody)
        .property("hinge", &CharacterJoint::setHinge)
        .property("axis", &CharacterJoint::setAxis)
        .property("swingLimit", &CharacterJoint::setSwingLimit)
        .property("twistLimit", &CharacterJoint::setTwistLimit)
        .property("lowLimit", &CharacterJoint::setLowLimit)
        .property("highLimit", &CharacterJoint::setHighLimit);
}

namespace {

// Infinity and NaN give 0, not a bound; with 0 to 180, a value of 200 gives 180.
float limitDegrees(float degrees, float lo, float hi) { return std::isfinite(degrees) ? std::clamp(degrees, lo, hi) : 0.f; }

} // namespace

CharacterJoint::~CharacterJoint() {
    if (world_) world_->remove(*this);
}

void CharacterJoint::onEnable() {
    // Taken before add(), so the world receives a joint whose rest pose is ready.
    captureRest();
    PhysicsWorld::of(runtime()).add(*this);
}

void CharacterJoint::captureRest() {
    Rigidbody* other = connectedBody.get();
    if (!other) return;
    const Transform& mine = transform();
    const Transform& theirs = other->transform();
    // Undoes the other body's rotation to get into its frame; scale plays no part. With that body
    // unrotated at (1, 0, 0) and this object at (1, 2, 0), restPosition_ is (0, 2, 0).
    const glm::quat inverse = glm::inverse(theirs.rotation());
    restRotation_ = inverse * mine.rotation();
    restPosition_ = inverse * (mine.position() - theirs.position());
}

void CharacterJoint::onDisable() {
    if (world_) world_->remove(*this);
}

void CharacterJoint::settingsChanged() {
    if (world_) world_->changed(*this);
}

void CharacterJoint::setConnectedBody(Ref<Rigidbody> body) {
    connectedBody = body;
    if (world_) captureRest();
    settingsChanged();
}

void CharacterJoint::setHinge(bool hinge) {
    hinge_ = hinge;
    settingsChanged();
}

void CharacterJoint::setAxis(const glm::vec3& axis) {
    const float length = glm::length(axis);
    // Too short an axis has no usable direction to divide out. A good one is stored at unit
    // length: (0, 3, 4) becomes (0, 0.6, 0.8).
    if (!std::isfinite(length) || length < 1e-6f) {
        Log::warning("CharacterJoint on \"" + sceneObject().path() + "\": axis must have a length; kept as it was");
        return;
    }
    axis_ = axis / length;
    settingsChanged();
}

void CharacterJoint::setSwingLimit(float degrees) {
    swingLimit_ = limitDegrees(degrees, 0.f, 180.f);
    settingsChanged();
}

void CharacterJoint::setTwistLimit(float degrees) {
    twistLimit_ = limitDegrees(degrees, 0.f, 180.f);
    settingsChanged();
}

void CharacterJoint::setLowLimit(float degrees) {
    lowLimit_ = limitDegrees(degrees, -180.f, 180.f);
    settingsChanged();
}

void CharacterJoint::setHighLimit(float degrees) {
    highLimit_ = limitDegrees(degrees, -180.f, 180.f);
    settingsChanged();
}

bool CharacterJoint::isActing() const { return binding_ && binding_->constraint; }

float CharacterJoint::hingeAngle() const {
    if (!isActing() || !hinge_) return 0.f;
    // The cast is unchecked: it relies on the constraint being a btHingeConstraint whenever hinge_
    // is set. Bullet gives the angle in radians.
    auto* h = static_cast<btHingeConstraint*>(binding_->constraint.get());
    return glm::degrees(h->getHingeAngle());
}

} // namespace limber
