#pragma once
// A component's place in its runtime's AnimationSystem: taken when the component is created and given
// up when it is destroyed, or at the latest with the component itself.
#include <memory>

namespace limber {

class AnimationSystem;
class Runtime;

template <class Member>
class AnimationMembership {
public:
    AnimationMembership() = default;
    ~AnimationMembership() { leave(); }
    AnimationMembership(const AnimationMembership&) = delete;
    AnimationMembership& operator=(const AnimationMembership&) = delete;

    void join(Runtime& runtime, Member* member);
    void leave();

private:
    std::shared_ptr<AnimationSystem> system_;
    Member* member_ = nullptr;
};

} // namespace limber
