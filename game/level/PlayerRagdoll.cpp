#include "game/level/PlayerRagdoll.h"

#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/core/FieldCodec.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/GameEvents.h"

namespace limber {

LIMBER_COMPONENT(PlayerRagdoll) {
    type.operation("RagdollStatus", &PlayerRagdoll::RagdollStatus)
        .operation("ApplyRagdoll", &PlayerRagdoll::ApplyRagdoll)
        .routine("DelayOnFail", &PlayerRagdoll::DelayOnFail);
}

void PlayerRagdoll::onEnable() {
    rigidbodies.clear();
    // The rig is switched on parent first, so its bones may not count as active yet: look at their own switches.
    for (Rigidbody* rb : sceneObject().getComponentsInChildren<Rigidbody>(true)) {
        bool active = true;
        for (SceneObject* o = &rb->sceneObject(); o && o != &sceneObject(); o = o->parent()) active = active && o->activeSelf();
        if (active) rigidbodies.emplace_back(rb);
    }
    RagdollStatus(true);
}

void PlayerRagdoll::RagdollStatus(bool status) {
    for (const Ref<Rigidbody>& rb : rigidbodies)
        if (rb) rb->setKinematic(status);
}

void PlayerRagdoll::ApplyRagdoll() {
    // Several limbs may cross a fall trigger: the character falls, and the level fails, once.
    if (applied_) return;
    applied_ = true;
    RagdollStatus(false);
    if (auto* solver = sceneObject().getComponent<FullBodyIK>()) solver->setEnabled(false);
    if (auto* animator = sceneObject().getComponent<Animator>()) animator->setEnabled(false);
    GameEvents::of(runtime()).levelDecided.emit({false, LevelEndCause::Fell});
    startRoutine(DelayOnFail(), "DelayOnFail");
}

Routine PlayerRagdoll::DelayOnFail() {
    co_await WaitRealtime(2.0);
    GameEvents::of(runtime()).levelEnded.emit({false, LevelEndCause::Fell});
}

} // namespace limber
