/*
 * Checks a collider's settings and tells the physics world when they change. onEnable joins the
 * world; onDisable and the destructor leave it. Accepted changes go through shapeChanged, which
 * does nothing while world_ is null. No Bullet object is rebuilt here: the world marks the binding
 * dirty and rebuilds at its next refresh.
 */
#include "engine/physics/Collider.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace limber {

namespace {
constexpr float kMinSize = 1e-3f;
}

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->remove(*this);
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setBounciness(float bounciness) {
    // NaN and infinity become 0, since std::clamp would let NaN through; 1.7 becomes 1.
    bounciness_ = std::isfinite(bounciness) ? std::clamp(bounciness, 0.f, 1.f) : 0.f;
    shapeChanged();
}

void Collider::setCenter(const glm::vec3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::warning(std::string(typeName()) + " on \"" + sceneObject().path() + "\": center must be finite; kept as it was");
        return;
    }
    center_ = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // A dirty binding may name a body that no longer fits, so its answer is used only once the
    // world has placed the collider.
    if (binding_ && !binding_->dirty) return binding_->attached;
    // Not in the world (switched off) or not placed yet: the body it would join.
    for (SceneObject* o = &sceneObject(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody>()) return rb;
    return nullptr;
}

void Collider::onEnable() { PhysicsWorld::of(runtime()).add(*this); }

void Collider::onDisable() {
    if (world_) world_->remove(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->changed(*this);
}

float Collider::positiveSize(float value, const char* what) {
    // Tiny positive sizes are raised too: 0.0005 comes back as 0.001, just as -2 does.
    if (std::isfinite(value) && value >= kMinSize) return value;
    Log::warning(std::string(typeName()) + " on \"" + sceneObject().path() + "\": " + what + " " + std::to_string(value) +
                 " is not a positive size; clamped to " + std::to_string(kMinSize));
    return kMinSize;
}

LIMBER_COMPONENT(Collider) {
    type.property("isTrigger", &Collider::setTrigger)
        .property("center", &Collider::setCenter)
        .property("bounciness", &Collider::setBounciness);
}

} // namespace limber
