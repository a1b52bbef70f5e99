#pragma once
// Tweens of transforms, images and plain values, stepped once a frame after the
// timed routines (afterRoutines). A tween created during a frame takes its
// first step in that frame. Game-time tweens stand still while the time scale
// is 0; real-time ones do not.
//
// Every tween holds a weak handle to its target and ends silently (no
// completion) once the target is destroyed. Tweens live in reused slots, so a
// running set of tweens, and creating ones without callbacks, allocate nothing.
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

#include <deque>
#include <glm/glm.hpp>
#include <vector>

namespace limber {

class Image;
class Transform;

class TweenSystem : public RuntimeSystem {
public:
    explicit TweenSystem(Runtime& runtime);

    static TweenSystem& of(Runtime& runtime);

    // World position.
    Tween moveTo(Transform& transform, const glm::vec3& worldPosition, double duration);
    // Local scale.
    Tween scaleTo(Transform& transform, float uniformScale, double duration);
    Tween scaleTo(Transform& transform, const glm::vec3& scale, double duration);
    Tween fillTo(Image& image, float fillAmount, double duration);
    // A value handed to `apply` each step; ends with `owner`.
    Tween valueTo(EngineObject& owner, float from, float to, double duration, std::function<void(float)> apply);

    // Transform tweens belong to the transform's scene object, fill tweens to the image.
    int killTweensOf(const EngineObject& target, bool complete = false);
    int killTweensOf(const Transform& transform, bool complete = false);
    int activeCount() const;

    void step(double gameDelta, double realDelta);
    FrameSlot frameSlot() const override { return FrameSlot::Tweens; }
    void afterRoutines() override;

private:
    friend class Tween;
    enum class Kind { Move, Scale, Fill, Value };
    struct Slot {
        std::uint32_t generation = 0;
        bool active = false;
        bool started = false;
        bool fresh = false; // made during this step; first steps next time
        Kind kind = Kind::Move;
        Ref<EngineObject> target;
        const EngineObject* key = nullptr;
        glm::vec3 from{0.f}, to{0.f};
        Ease ease = defaultEase;
        LoopType loopType = LoopType::Restart;
        int plays = 1;
        int play = 0;
        bool realtime = false;
        double duration = 0, delay = 0, elapsed = 0;
        std::function<void()> complete;
        std::function<void(float)> apply;
    };

    Tween create(Kind kind, EngineObject& target, const glm::vec3& to, double duration);
    Slot* slot(std::uint32_t index, std::uint32_t generation);
    bool captureStart(Slot& s);
    void applyAt(Slot& s, float progress);
    void finish(std::uint32_t index, bool complete);
    void release(std::uint32_t index);

    Runtime& runtime_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::deque<Slot> slots_; // a deque keeps slots in place while callbacks add more
    std::vector<std::uint32_t> free_;
    std::uint32_t used_ = 0; // slots from this one on were never handed out: passes stop here
    bool stepping_ = false;
};

} // namespace limber
