/*
 * Runs tweens in a pool of reusable slots: create() takes a free slot and returns a handle made of
 * index and generation, step() advances the active slots, and finish() or release() ends them. A
 * handle reaches its slot through slot(), which refuses it once the generation has moved on. A
 * tween waits out its delay, reads its start value in captureStart(), then goes through applyAt()
 * until its last play is over. Callbacks run in the middle of a pass, so slots must stay in place,
 * and a tween made there waits for the next step.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/RuntimeModule.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace limber {

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime) {
    // Slots made up front, so that the first busy moment of play does not grow the deque.
    constexpr std::uint32_t ahead = 32;
    free_.reserve(64);
    for (std::uint32_t i = 0; i < ahead; ++i) slots_.emplace_back();
    // Pushed in reverse, so that slot 0 is handed out first.
    for (std::uint32_t i = ahead; i > 0; --i) free_.push_back(i - 1);
}

TweenSystem& TweenSystem::of(Runtime& runtime) { return runtimeModule<TweenSystem>(runtime); }

Tween TweenSystem::create(Kind kind, EngineObject& target, const glm::vec3& to, double duration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    // Resetting the slot would put the generation back to 0, and a handle from an earlier use
    // could match again, so it is carried over.
    std::uint32_t generation = s.generation;
    s = Slot{};
    s.generation = generation;
    s.active = true;
    s.fresh = stepping_;
    s.kind = kind;
    s.target.reset(&target);
    s.key = &target;
    s.to = to;
    s.duration = duration < 0 ? 0 : duration;
    return Tween(this, alive_, index, generation);
}

Tween TweenSystem::moveTo(Transform& transform, const glm::vec3& worldPosition, double duration) {
    return create(Kind::Move, transform.sceneObject(), worldPosition, duration);
}

Tween TweenSystem::scaleTo(Transform& transform, float uniformScale, double duration) {
    return create(Kind::Scale, transform.sceneObject(), glm::vec3(uniformScale), duration);
}

Tween TweenSystem::scaleTo(Transform& transform, const glm::vec3& scale, double duration) {
    return create(Kind::Scale, transform.sceneObject(), scale, duration);
}

Tween TweenSystem::fillTo(Image& image, float fillAmount, double duration) {
    return create(Kind::Fill, image, glm::vec3(fillAmount, 0.f, 0.f), duration);
}

Tween TweenSystem::valueTo(EngineObject& owner, float from, float to, double duration, std::function<void(float)> apply) {
    Tween t = create(Kind::Value, owner, glm::vec3(to, 0.f, 0.f), duration);
    Slot& s = slots_[t.index_];
    // captureStart() reads nothing for this kind, so the start value has to be stored here.
    s.from = glm::vec3(from, 0.f, 0.f);
    s.apply = std::move(apply);
    return t;
}

TweenSystem::Slot* TweenSystem::slot(std::uint32_t index, std::uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    return s.active && s.generation == generation ? &s : nullptr;
}

int TweenSystem::killTweensOf(const EngineObject& target, bool complete) {
    int killed = 0;
    // The size is read again on each turn because a completion run by finish() may add slots. The
    // key is only compared, never dereferenced.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].active || slots_[i].key != &target) continue;
        finish(i, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::killTweensOf(const Transform& transform, bool complete) {
    return killTweensOf(transform.sceneObject(), complete);
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.active ? 1 : 0;
    return n;
}

// In step() this runs when the delay is over, so a delayed move begins wherever the object is by
// then. The casts rely on create() having received the scene object for Move and Scale, and the
// image for Fill.
bool TweenSystem::captureStart(Slot& s) {
    EngineObject* target = s.target.get();
    if (!target) return false;
    switch (s.kind) {
    case Kind::Move: s.from = static_cast<SceneObject*>(target)->transform().position(); break;
    case Kind::Scale: s.from = static_cast<SceneObject*>(target)->transform().localScale(); break;
    case Kind::Fill: s.from = glm::vec3(static_cast<Image*>(target)->fillAmount, 0.f, 0.f); break;
    case Kind::Value: break; // given at creation
    }
    s.started = true;
    return true;
}

void TweenSystem::applyAt(Slot& s, float progress) {
    EngineObject* target = s.target.get();
    if (!target) return;
    float e = evaluateEase(s.ease, progress);
    glm::vec3 v = s.from + (s.to - s.from) * e;
    switch (s.kind) {
    case Kind::Move: static_cast<SceneObject*>(target)->transform().setPosition(v); break;
    case Kind::Scale: static_cast<SceneObject*>(target)->transform().setLocalScale(v); break;
    case Kind::Fill: static_cast<Image*>(target)->fillAmount = v.x; break;
    case Kind::Value:
        if (s.apply) s.apply(v.x);
        break;
    }
}

void TweenSystem::release(std::uint32_t index) {
    Slot& s = slots_[index];
    s.active = false;
    // Makes existing handles to this tween read as inactive before the index is offered for reuse.
    ++s.generation;
    s.target.reset();
    s.complete = nullptr;
    s.apply = nullptr;
    free_.push_back(index);
}

void TweenSystem::finish(std::uint32_t index, bool complete) {
    Slot& s = slots_[index];
    if (!complete || !s.target) {
        release(index);
        return;
    }
    // A tween killed during its delay has no start value yet, and a Yoyo may have to end on it.
    if (!s.started) captureStart(s);
    // The last play ends at the start value when it ran backwards.
    bool backwards = s.loopType == LoopType::Yoyo && s.plays > 0 && (s.plays - 1) % 2 == 1;
    // Two Yoyo plays end at the start value, since (2 - 1) % 2 is 1; three end at the end value,
    // and so do endless ones.
    applyAt(s, backwards ? 0.f : 1.f);
    // Moved out because release() clears it, and called last because the callback may create a
    // tween that takes over this very slot.
    auto callback = std::move(s.complete);
    release(index);
    if (callback) callback();
}

void TweenSystem::afterRoutines() {
    const Time& t = runtime_.time();
    step(t.deltaTime, t.unscaledDeltaTime);
}

void TweenSystem::step(double gameDelta, double realDelta) {
    stepping_ = true;
    // Callbacks may add tweens (marked fresh) or kill any; the deque keeps indexes valid.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.active || s.fresh) continue;
        if (!s.target) {
            release(i);
            continue;
        }
        s.elapsed += s.realtime ? realDelta : gameDelta;
        if (!s.started) {
            if (s.elapsed + Time::epsilon < s.delay) continue;
            // Time beyond the delay counts towards the first play: with a 0.2 s delay and steps of
            // 0.15 s, the second step starts it 0.1 s in.
            s.elapsed -= s.delay;
            if (!captureStart(s)) {
                release(i);
                continue;
            }
        }
        if (s.duration <= 0) {
            // Zero-length plays: one per step, so endless ones cannot spin.
            s.elapsed = 0;
            if (s.plays >= 0 && s.play + 1 >= s.plays) {
                finish(i, true);
                continue;
            }
            bool backwards = s.loopType == LoopType::Yoyo && s.play % 2 == 1;
            applyAt(s, backwards ? 0.f : 1.f);
            ++s.play;
            continue;
        }
        // A long frame may cover several plays. With a duration of 0.5 s, 1.2 s elapsed and 4
        // plays, two rounds leave 0.2 s in play 2, a progress of 0.4. The last play is not
        // subtracted, so the check after the loop still sees it as over.
        while (s.elapsed + Time::epsilon >= s.duration) {
            if (s.plays >= 0 && s.play + 1 >= s.plays) break;
            s.elapsed -= s.duration;
            ++s.play;
        }
        if (s.elapsed + Time::epsilon >= s.duration) {
            finish(i, true);
            continue;
        }
        float progress = static_cast<float>(s.elapsed / s.duration);
        bool backwards = s.loopType == LoopType::Yoyo && s.play % 2 == 1;
        // A backwards play retraces the same eased path: 0.4 of the way into it shows the value at
        // 0.6 forwards.
        applyAt(s, backwards ? 1.f - progress : progress);
    }
    for (Slot& s : slots_) s.fresh = false;
    stepping_ = false;
}

// ---- handle ----------------------------------------------------------------

TweenSystem* Tween::live() const { return alive_.expired() ? nullptr : system_; }

// alive_ expires together with the system, so live() must be asked before system_ is used.
bool Tween::isActive() const {
    TweenSystem* sys = live();
    return sys && sys->slot(index_, generation_);
}

Tween& Tween::setEase(Ease ease) {
    if (TweenSystem* sys = live())
        if (auto* s = sys->slot(index_, generation_)) s->ease = ease;
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    if (TweenSystem* sys = live())
        if (auto* s = sys->slot(index_, generation_); s && !s->started) s->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

Tween& Tween::setLoops(int plays, LoopType type) {
    if (TweenSystem* sys = live())
        if (auto* s = sys->slot(index_, generation_)) {
            s->plays = plays < 0 ? -1 : plays == 0 ? 1 : plays;
            s->loopType = type;
        }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (TweenSystem* sys = live())
        if (auto* s = sys->slot(index_, generation_)) s->complete = std::move(callback);
    return *this;
}

Tween& Tween::setRealtime(bool realtime) {
    if (TweenSystem* sys = live())
        if (auto* s = sys->slot(index_, generation_)) s->realtime = realtime;
    return *this;
}

void Tween::kill(bool complete) {
    if (TweenSystem* sys = live())
        if (sys->slot(index_, generation_)) sys->finish(index_, complete);
}

} // namespace limber
