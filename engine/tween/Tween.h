#pragma once
// A handle to one tween of the TweenSystem. Setters apply to a tween that is
// still active and return the handle for chaining:
//
//   Tweens::moveTo(coin, target, 0.5).setDelay(0.2 * i).setEase(Ease::InOutQuad).onComplete(...);
//
// A handle whose tween finished or was killed reads as not active and ignores
// its setters; so does one that outlived its runtime.
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace limber {

class TweenSystem;

enum class LoopType {
    Restart, // every play runs from the start value to the end value
    Yoyo     // plays alternate forwards and backwards
};

class Tween {
public:
    Tween() = default;

    bool isActive() const;

    Tween& setEase(Ease ease);
    // Waits this long before it starts; the start value is read when it starts.
    Tween& setDelay(double seconds);
    // Number of plays; -1 plays for ever (a Yoyo pair is two plays).
    Tween& setLoops(int plays, LoopType type = LoopType::Restart);
    // Called once, after the end value is set, when the last play finishes.
    Tween& onComplete(std::function<void()> callback);
    // Runs on real time, unaffected by the time scale (the default is game time).
    Tween& setRealtime(bool realtime = true);
    // Stops it where it is; with complete, sets the end value and calls the completion first.
    void kill(bool complete = false);

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::weak_ptr<void> alive, std::uint32_t index, std::uint32_t generation)
        : system_(system), alive_(std::move(alive)), index_(index), generation_(generation) {}
    TweenSystem* live() const;

    TweenSystem* system_ = nullptr;
    std::weak_ptr<void> alive_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace limber
