/*
 * Ties animated components to one shared system per runtime and steps them in a fixed order. A
 * component's membership acquires the system, creating it if the runtime has none, and holds a
 * shared pointer to it; the runtime gets a raw pointer, so the memberships keep the system alive.
 * The lists hold raw pointers too, so a component must leave before it dies. Leaving in the middle
 * of a pass blanks the entry, and the gaps are closed when the pass ends.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationMembership.h"

#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/anim/SkirtDrape.h"

#include <algorithm>

namespace limber {

std::shared_ptr<AnimationSystem> AnimationSystem::acquire(Runtime& runtime) {
    if (AnimationSystem* existing = runtime.service<AnimationSystem>()) return existing->shared_from_this();
    auto system = std::make_shared<AnimationSystem>(runtime);
    runtime.provide<AnimationSystem>(system.get());
    runtime.addSystem(system.get());
    return system;
}

template <class Member>
void AnimationMembership<Member>::join(Runtime& runtime, Member* member) {
    // Leaving first lets a second join move the member without a stale entry staying behind.
    leave();
    system_ = AnimationSystem::acquire(runtime);
    system_->add(member);
    member_ = member;
}

template <class Member>
void AnimationMembership<Member>::leave() {
    // The entry goes before the reference does, because the reset may destroy the system. A second
    // call finds no system and does nothing.
    if (system_) system_->remove(member_);
    system_.reset();
    member_ = nullptr;
}

// The member templates are defined in this source file, so each component type that uses them has
// to be instantiated here.
template class AnimationMembership<Animator>;
template class AnimationMembership<FullBodyIK>;
template class AnimationMembership<SkirtDrape>;

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(runtime) {
    animators_.reserve(16);
    solvers_.reserve(16);
    drapes_.reserve(16);
}

AnimationSystem::~AnimationSystem() {
    runtime_.removeSystem(this);
    // The service slot is cleared only while it still points here, so another system registered
    // since is left in place.
    if (runtime_.service<AnimationSystem>() == this) runtime_.provide<AnimationSystem>(nullptr);
}

void AnimationSystem::add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimationSystem::add(FullBodyIK* solver) {
    if (std::find(solvers_.begin(), solvers_.end(), solver) == solvers_.end()) solvers_.push_back(solver);
}

void AnimationSystem::add(SkirtDrape* drape) {
    if (std::find(drapes_.begin(), drapes_.end(), drape) == drapes_.end()) drapes_.push_back(drape);
}

// While a pass runs the entry is only cleared, so the pass's indexes stay valid.
void AnimationSystem::remove(Animator* animator) {
    for (auto& a : animators_)
        if (a == animator) a = nullptr;
    removed_ = true;
    if (!updating_) compact(animators_);
}

void AnimationSystem::remove(FullBodyIK* solver) {
    for (auto& s : solvers_)
        if (s == solver) s = nullptr;
    removed_ = true;
    if (!updating_) compact(solvers_);
}

void AnimationSystem::remove(SkirtDrape* drape) {
    for (auto& d : drapes_)
        if (d == drape) d = nullptr;
    removed_ = true;
    if (!updating_) compact(drapes_);
}

template <class T>
void AnimationSystem::compact(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void AnimationSystem::update(double deltaTime) {
    // Holds this system alive should the last animated component go during the pass.
    auto keep = shared_from_this();
    updating_ = true;
    // Indexed, with the size read on every turn: an animation event may create an animator, and
    // the push_back could invalidate iterators. One appended now is still reached in this pass.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]; a && a->isActiveAndEnabled()) a->update(deltaTime);
    for (size_t i = 0; i < solvers_.size(); ++i)
        if (FullBodyIK* s = solvers_[i]; s && s->isActiveAndEnabled()) s->solve();
    for (size_t i = 0; i < drapes_.size(); ++i)
        if (SkirtDrape* d = drapes_[i]; d && d->isActiveAndEnabled()) d->step();
    updating_ = false;
    if (removed_) {
        compact(animators_);
        compact(solvers_);
        compact(drapes_);
        removed_ = false;
    }
}

void AnimationSystem::afterLateUpdate() { update(runtime_.time().deltaTime); }

} // namespace limber
