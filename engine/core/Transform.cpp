/*
 * Computes world-space values from local position, rotation and scale, and edits the tree that
 * links transforms. Readers such as rotation() and worldMatrix() go through refresh(), which
 * brings the ancestors up to date first and then this object's cache. World setters convert their
 * argument into the parent's space and hand it to the local setters, so marking caches stale stays
 * in one place. setParent() relies on both halves: it reads the old world pose, relinks, then
 * writes that pose back under the new parent.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace limber {

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes one name per pass and descends to the first child that has it: "A/B" looks for "A" here,
// then for "B" below it. A missing name sets `at` to null and ends the loop. An empty path never
// leaves this transform, which the last line turns into null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->owner_.name() == name) {
                next = c;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Must run while parent_ is still set, since the sibling list belongs to the parent.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    markStale();
}

void Transform::refresh() const {
    if (!stale_) return;
    if (parent_) {
        parent_->refresh();
        // The parent was refreshed just above, so its matrix is current. The product applies the
        // local matrix first and the parent's second.
        world_ = parent_->world_ * localMatrix();
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        // Multiplied per axis without regard to rotation, so under a rotated, unevenly scaled
        // parent it only approximates the scale held in world_.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = localMatrix();
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // The world pose and the active state must be read before detaching, because both can depend
    // on the old parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    detachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    stale_ = false; // markStale must reach the children even when this was already stale
    markStale();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.f);
        // Undoes the parent's scale per axis while keeping its sign: world 6 under parent -2 gives
        // 6 / 2 * -1 = -3, and -3 * -2 is 6 again. The lower bound avoids a division by zero; a
        // parent scale of 0 yields 0 through sign().
        setLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale));
    }
    owner_.hierarchyChanged(wasActive);
}

// The object's own rotation and scale do not affect its position, so refreshing the parent is
// enough and this object's cache may stay stale.
glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    parent_->refresh();
    return glm::vec3(parent_->world_ * glm::vec4(localPosition_, 1.f));
}

glm::quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    refresh();
    return worldScale_;
}

void Transform::setPosition(const glm::vec3& world) {
    setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.f)) : world);
}

void Transform::setRotation(const glm::quat& world) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::quat Transform::quatFromEuler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first on a vector. eulerFromQuat() relies on this exact order.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::eulerFromQuat(const glm::quat& q) {
    // Inverse of qy * qx * qz, from the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes column first, so this is column 2, row 1, which holds -sin(x) for this rotation
    // order. Rounding can push it just past 1, where asin would give NaN, hence the clamp.
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same axis and cannot be told apart.
        // All of the turn goes into y: angles (90, 50, 20) come back as (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.f) deg[i] += 360.f;
    return deg;
}

glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
// Reading the angles back can give another triple for the same rotation: x = 100 returns as (80,
// 180, 180).
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = quatFromEuler(degrees);
    markStale();
}
glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::worldMatrix() const {
    refresh();
    return world_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.f));
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // With the default up vector, a direction almost straight up or down would leave the cross
    // product below near zero length, so Z stands in for up.
    glm::vec3 upv = std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.999f ? glm::vec3(0, 0, 1) : worldUp;
    // Columns: right, up, forward (+Z forward).
    glm::vec3 right = glm::normalize(glm::cross(upv, dir));
    glm::vec3 u = glm::cross(dir, right);
    setRotation(glm::quat_cast(glm::mat3(right, u, dir)));
}

} // namespace limber
