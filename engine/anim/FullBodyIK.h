#pragma once
// Full-body inverse kinematics on a humanoid rig: hands and feet reach their
// targets through two-bone chains (upper arm, forearm, hand; thigh, shin, foot),
// and the spine bends the chest toward the body target.
//
// It runs after the animators while enabled, posing on top of the animated pose;
// disabled, it leaves the bones to the animator. When nothing else poses the
// bones between two frames, it starts again from the pose it found before its own
// last change, so partial weights never creep.
//
// Bones are found below the component's object by the rig's names: Spine, Chest,
// Neck, {Left,Right}UpperArm, {Left,Right}LowerArm, {Left,Right}Hand,
// {Left,Right}UpperLeg, {Left,Right}LowerLeg, {Left,Right}Foot.
#include "engine/anim/IKEffector.h"
#include "engine/anim/AnimationMembership.h"
#include "engine/core/Component.h"

#include <array>
#include <memory>

namespace limber {


class FullBodyIK : public Component {
public:
    FullBodyIK();
    ~FullBodyIK() override;

    // Editor-set.
    IKEffector leftHand, rightHand, leftFoot, rightFoot;
    IKEffector body;             // pulls the chest (the base of the neck) toward its target
    float maxSpineAngle = 60;    // degrees each spine bone may turn toward the body target

    // One pass over the current pose; the animation system calls it each frame.
    void solve();
    // True when every bone the solver needs was found.
    bool complete();

    void onCreate() override;
    void onDestroy() override;

private:
    enum Bone {
        Spine, Chest, Neck,
        LeftUpperArm, LeftLowerArm, LeftHand,
        RightUpperArm, RightLowerArm, RightHand,
        LeftUpperLeg, LeftLowerLeg, LeftFoot,
        RightUpperLeg, RightLowerLeg, RightFoot,
        BoneCount
    };
    struct Limb {
        IKEffector FullBodyIK::*effector;
        Bone upper, lower, end;
        glm::vec3 bend; // in the character's frame: the way the joint points, or (hinge) the axis it folds about
        bool hinge;
    };
    static const std::array<Limb, 4> limbs;
    static const std::array<const char*, BoneCount> boneNames;
    static constexpr std::array<Bone, 10> posedBones = {Spine, Chest, LeftUpperArm, LeftLowerArm, RightUpperArm, RightLowerArm,
                                                         LeftUpperLeg, LeftLowerLeg, RightUpperLeg, RightLowerLeg};

    void findBones();
    Transform* bone(Bone b) const;
    void restoreBasePose();
    void recordWrittenPose();
    void solveLimb(const Limb& limb);

    AnimationMembership<FullBodyIK> animation_;
    std::array<Ref<SceneObject>, BoneCount> bones_;
    std::array<glm::quat, BoneCount> base_{};
    std::array<glm::quat, BoneCount> written_{};
    bool bonesSearched_ = false;
    bool hasWritten_ = false;
};

} // namespace limber
