/*
 * Poses the spine, arms and legs on top of the animated pose, one pass per solve() call. Bones are
 * looked up by name once; each pass then puts back the base rotations, aims the spine, solves the
 * four limbs and records the result. That record lets the next pass tell its own rotations from
 * ones written since. The base must be back before any chain is measured, and the record must be
 * taken after the last bone has turned.
 */
#include "engine/anim/FullBodyIK.h"

#include "engine/anim/TwoBoneSolver.h"
#include "engine/core/Log.h"

namespace limber {

namespace {
SceneObject* findBelow(SceneObject& root, const char* name) {
    if (root.name() == name) return &root;
    for (Transform* child : root.transform().children())
        if (SceneObject* found = findBelow(child->sceneObject(), name)) return found;
    return nullptr;
}
} // namespace

// Indexed by Bone, so the order here must match the enum.
const std::array<const char*, FullBodyIK::BoneCount> FullBodyIK::boneNames = {
    "Spine",         "Chest",        "Neck",         "LeftUpperArm", "LeftLowerArm",  "LeftHand",
    "RightUpperArm", "RightLowerArm", "RightHand",   "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
    "RightUpperLeg", "RightLowerLeg", "RightFoot"};

// Elbows point back and a little down and out, whichever way the arm reaches; knees
// fold about the hips' side axis, so they point forward when standing and up when
// the foot is lifted ahead. The character's left is -X.
const std::array<FullBodyIK::Limb, 4> FullBodyIK::limbs = {{
    {&FullBodyIK::leftHand, LeftUpperArm, LeftLowerArm, LeftHand, {-0.3f, -0.5f, -1.f}, false},
    {&FullBodyIK::rightHand, RightUpperArm, RightLowerArm, RightHand, {0.3f, -0.5f, -1.f}, false},
    {&FullBodyIK::leftFoot, LeftUpperLeg, LeftLowerLeg, LeftFoot, {1.f, 0.f, 0.f}, true},
    {&FullBodyIK::rightFoot, RightUpperLeg, RightLowerLeg, RightFoot, {1.f, 0.f, 0.f}, true},
}};

FullBodyIK::FullBodyIK() = default;

FullBodyIK::~FullBodyIK() = default;

void FullBodyIK::onCreate() {
    animation_.join(runtime(), this);
}

void FullBodyIK::onDestroy() {
    animation_.leave();
}

void FullBodyIK::findBones() {
    // Set even when bones are missing, so the search and its warning are not repeated every frame.
    bonesSearched_ = true;
    std::string missing;
    for (int b = 0; b < BoneCount; ++b) {
        SceneObject* found = findBelow(sceneObject(), boneNames[static_cast<size_t>(b)]);
        bones_[static_cast<size_t>(b)].reset(found);
        if (!found) missing += std::string(missing.empty() ? "" : ", ") + boneNames[static_cast<size_t>(b)];
    }
    if (!missing.empty())
        Log::warning("FullBodyIK of " + sceneObject().path() + ": no bone named " + missing + " below it; those chains are left alone");
}

bool FullBodyIK::complete() {
    if (!bonesSearched_) findBones();
    for (auto& b : bones_)
        if (!b) return false;
    return true;
}

// Null when the reference holds no object, so callers test each bone they ask for.
Transform* FullBodyIK::bone(Bone b) const {
    SceneObject* o = bones_[static_cast<size_t>(b)].get();
    return o ? &o->transform() : nullptr;
}

void FullBodyIK::restoreBasePose() {
    for (Bone b : posedBones) {
        Transform* t = bone(b);
        if (!t) continue;
        auto i = static_cast<size_t>(b);
        const glm::quat& now = t->localRotation();
        // Say the base was 10 degrees and the last pass wrote 25. If the bone still reads 25, it
        // goes back to 10 and is solved afresh; if it reads 12, then 12 becomes the base. The
        // exact comparison works because written_ was read back from the same transform.
        if (!hasWritten_ || now != written_[i]) base_[i] = now; // posed by someone else since: that is the new base
        else t->setLocalRotation(base_[i]);
    }
}

void FullBodyIK::recordWrittenPose() {
    // Bones that no solver turned are recorded too; their entry then simply equals their base.
    for (Bone b : posedBones)
        if (Transform* t = bone(b)) written_[static_cast<size_t>(b)] = t->localRotation();
    hasWritten_ = true;
}

void FullBodyIK::solveLimb(const Limb& limb) {
    const IKEffector& e = this->*limb.effector;
    SceneObject* target = e.target.get();
    Transform *upper = bone(limb.upper), *lower = bone(limb.lower), *end = bone(limb.end);
    // Written as !(weight > 0) so that a NaN weight also leaves the limb out.
    if (!target || !(e.weight > 0) || !upper || !lower || !end) return;
    glm::vec3 root = upper->position();
    glm::vec3 goal = target->transform().position();
    glm::vec3 bendPoint;
    if (SceneObject* hint = e.hint.get()) {
        bendPoint = hint->transform().position();
    } else {
        glm::vec3 natural = transform().rotation() * limb.bend;
        // The hinge axis is crossed with the limb's direction. For an unrotated character, a foot
        // straight below the hip gives (0,-1,0) x (1,0,0) = (0,0,1), a knee pointing forward; a
        // foot straight ahead gives (0,1,0), a knee pointing up.
        bendPoint = root + (limb.hinge ? glm::cross(goal - root, natural) : natural);
    }
    TwoBoneSolver::solve(*upper, *lower, *end, goal, bendPoint, e.weight);
}

void FullBodyIK::solve() {
    if (!bonesSearched_) findBones();
    restoreBasePose();
    // The spine first: the arms hang from the chest it moves.
    if (SceneObject* target = body.target.get()) {
        Transform *spine = bone(Spine), *chest = bone(Chest), *neck = bone(Neck);
        if (spine && chest && neck)
            TwoBoneSolver::aim(*spine, *chest, *neck, target->transform().position(), body.weight, maxSpineAngle);
    }
    for (const Limb& limb : limbs) solveLimb(limb);
    recordWrittenPose();
}

LIMBER_COMPONENT(FullBodyIK) {
    type.field("leftHand", &FullBodyIK::leftHand)
        .field("rightHand", &FullBodyIK::rightHand)
        .field("leftFoot", &FullBodyIK::leftFoot)
        .field("rightFoot", &FullBodyIK::rightFoot)
        .field("body", &FullBodyIK::body)
        .field("maxSpineAngle", &FullBodyIK::maxSpineAngle);
}

} // namespace limber
