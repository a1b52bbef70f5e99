#pragma once
// Samples every animator, then runs every inverse-kinematics solver, then hangs
// every skirt's cloth on the legs so posed, once per frame after the late updates
// (game time). One per runtime: it registers itself
// when the first animated component is created and leaves with the last one.
#include "engine/core/Runtime.h"

#include <memory>
#include <vector>

namespace limber {

class Animator;
class FullBodyIK;
class SkirtDrape;

class AnimationSystem : public RuntimeSystem, public std::enable_shared_from_this<AnimationSystem> {
public:
    static std::shared_ptr<AnimationSystem> acquire(Runtime& runtime);

    explicit AnimationSystem(Runtime& runtime);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void add(Animator* animator);
    void remove(Animator* animator);
    void add(FullBodyIK* solver);
    void remove(FullBodyIK* solver);
    void add(SkirtDrape* drape);
    void remove(SkirtDrape* drape);

    // Animators first, so that a solver poses on top of this frame's animation; cloth last.
    void update(double deltaTime);
    FrameSlot frameSlot() const override { return FrameSlot::Animation; }
    void afterLateUpdate() override;

private:
    template <class T>
    static void compact(std::vector<T*>& list);

    Runtime& runtime_;
    std::vector<Animator*> animators_;
    std::vector<FullBodyIK*> solvers_;
    std::vector<SkirtDrape*> drapes_;
    bool updating_ = false;
    bool removed_ = false;
};

} // namespace limber
