#pragma once
// Ties the rigid body on its object to a connected body at the object's origin,
// with limited rotation: a ball joint whose twist about `axis` and swing away
// from it are limited, or (hinge) a joint that only folds about `axis` between
// two angles. Both axes are in the object's local frame; angles in degrees,
// measured from the pose the two bodies had when the joint was made.
//
// The joint acts while at least one of the two bodies is dynamic; between two
// kinematic bodies there is nothing to hold. The two bodies do not collide.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace limber {

struct JointBinding;

class CharacterJoint : public Component {
public:
    CharacterJoint() = default;
    ~CharacterJoint() override;

    // Editor-set; from code, setConnectedBody takes the rest pose again.
    Ref<Rigidbody> connectedBody;
    void setConnectedBody(Ref<Rigidbody> body);
    bool hinge() const { return hinge_; }
    void setHinge(bool hinge);
    const glm::vec3& axis() const { return axis_; }
    void setAxis(const glm::vec3& axis);
    // Ball joint: how far the axis may swing, and turn about itself, each way.
    float swingLimit() const { return swingLimit_; }
    void setSwingLimit(float degrees);
    float twistLimit() const { return twistLimit_; }
    void setTwistLimit(float degrees);
    // Hinge: the folding range.
    float lowLimit() const { return lowLimit_; }
    void setLowLimit(float degrees);
    float highLimit() const { return highLimit_; }
    void setHighLimit(float degrees);

    // True while Bullet holds the two bodies together.
    bool isActing() const;
    // Hinge: the folded angle now, in degrees (0 when not acting or not a hinge).
    float hingeAngle() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void settingsChanged();
    void captureRest();

    bool hinge_ = false;
    glm::vec3 axis_{0.f, -1.f, 0.f};
    float swingLimit_ = 45.f;
    float twistLimit_ = 20.f;
    float lowLimit_ = 0.f;
    float highLimit_ = 120.f;
    // The object's pose in the connected body's frame when the joint was switched on.
    glm::vec3 restPosition_{0.f};
    glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
    PhysicsWorld* world_ = nullptr;
    JointBinding* binding_ = nullptr;
};

} // namespace limber
