#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World values are cached: a change to an object's own values or its parent
// marks it and everything below it stale, and the next read recomputes from
// the nearest fresh ancestor.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace limber {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& sceneObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    Transform* find(std::string_view path) const; // "A/B/C" below this transform
    int siblingIndex() const;

    // Keeps the world pose when worldPositionStays, as designers expect when re-parenting.
    void setParent(Transform* newParent, bool worldPositionStays = true);

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    // Setting the value it has already leaves the cached world values alone
    // (layout and animation set many values that did not change).
    void setLocalPosition(const glm::vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        markStale();
    }
    void setLocalRotation(const glm::quat& q) {
        const glm::quat n = glm::normalize(q);
        if (n == localRotation_) return;
        localRotation_ = n;
        markStale();
    }
    void setLocalScale(const glm::vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        markStale();
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);

    // Degrees; applied Z, then X, then Y (the usual convention of scene editors).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    void translate(const glm::vec3& delta) { setLocalPosition(localPosition_ + delta); }
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    static glm::quat quatFromEuler(const glm::vec3& degrees);
    static glm::vec3 eulerFromQuat(const glm::quat& q);

private:
    friend class SceneObject;
    friend class Runtime;
    void detachFromParent();
    // This and everything below: world values to be recomputed. A fresh object
    // always has a fresh parent, so a stale one has only stale objects below it.
    void markStale() {
        if (stale_) return;
        stale_ = true;
        for (Transform* c : children_) c->markStale();
    }
    void refresh() const;

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    mutable glm::mat4 world_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 worldScale_{1.f};
    mutable bool stale_ = true;
};

} // namespace limber
