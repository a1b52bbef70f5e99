#pragma once
// The character's ragdoll: the rigid bodies on the rig are kinematic (the
// animator and the solver pose them) until ApplyRagdoll lets them fall under
// physics; 2 s of real time later the fail screen shows.
#include "engine/core/Component.h"

#include <vector>

namespace limber {

class Rigidbody;

class PlayerRagdoll : public Component {
public:
    std::vector<Ref<Rigidbody>> rigidbodies; // gathered when switched on

    void RagdollStatus(bool status);
    void ApplyRagdoll();
    Routine DelayOnFail();
    bool isRagdoll() const { return applied_; }

    void onEnable() override;

private:
    bool applied_ = false;
};

} // namespace limber
