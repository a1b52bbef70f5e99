/*
 * Plays one clip at a time on a bone hierarchy and blends into it from a stored pose. Playing or
 * fading picks a state through start(); each update then binds tracks to bones if the clips
 * changed, moves the playhead, fires the events crossed and writes the pose. Event handlers may
 * call back into the animator, so playCount_ rises on each start or stop and the stepping code
 * compares it to see whether its state is still the current one. Bone indexes are shared by the
 * bound tracks and the two fade arrays, which are rebuilt together.
 */
#include "engine/anim/Animator.h"

#include "engine/core/ComponentType.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace limber {

namespace {
// A huge speed on a short loop would otherwise spin here; the pose lands in the right place either way.
constexpr int maxLoopsPerStep = 8;
} // namespace

Animator::Animator() = default;

Animator::~Animator() = default;

void Animator::onCreate() {
    animation_.join(runtime(), this);
}

void Animator::onEnable() {
    // Enabling again resumes the state that was playing; only an animator without one, new or
    // stopped, starts the default.
    if (current_ < 0 && !defaultState.empty()) play(defaultState);
}

void Animator::onDestroy() {
    animation_.leave();
}

void Animator::addState(std::string name, std::shared_ptr<const AnimationClip> clip, float stateSpeed) {
    states.push_back({std::move(name), std::move(clip), stateSpeed});
}

// With duplicate names the first state wins; -1 means none.
int Animator::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::hasState(std::string_view name) const { return findState(name) >= 0; }

const std::string& Animator::currentState() const {
    static const std::string none;
    // The range check matters because the states are a public list that may have shrunk since the
    // state began. The static empty string gives the returned reference something lasting to refer
    // to.
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[static_cast<size_t>(current_)].name : none;
}

// Without the check on current_, asking for an empty name would be true while nothing plays, as
// currentState() is then empty.
bool Animator::isPlaying(std::string_view stateName) const { return current_ >= 0 && currentState() == stateName; }

void Animator::play(std::string_view stateName) { play(stateName, 0.f); }

void Animator::play(std::string_view stateName, float normalizedTime) {
    int state = findState(stateName);
    if (state < 0) {
        Log::warning("Animator of " + sceneObject().path() + " has no state \"" + std::string(stateName) + "\"");
        return;
    }
    fading_ = false;
    start(state, normalizedTime);
}

void Animator::crossFade(std::string_view stateName, float seconds) {
    int state = findState(stateName);
    if (state < 0) {
        Log::warning("Animator of " + sceneObject().path() + " has no state \"" + std::string(stateName) + "\"");
        return;
    }
    // Written as a negation so that NaN also takes the immediate switch.
    if (!(seconds > 0)) return play(stateName);
    // Binding comes before the snapshot: a later bind would reset the fade arrays and clear
    // fading_, losing the fade.
    bindIfNeeded();
    // Fade from the pose as it stands, whatever wrote it (a state, another fade, the solver).
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (SceneObject* bone = bones_[i].get()) {
            fadeRotations_[i] = bone->transform().localRotation();
            fadePositions_[i] = bone->transform().localPosition();
        }
    }
    fading_ = true;
    fadeDuration_ = seconds;
    fadeElapsed_ = 0;
    start(state, 0.f);
}

AnimatorParameter* Animator::findParameter(std::string_view name) {
    for (AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool Animator::getBool(std::string_view name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return p.value;
    return false;
}

void Animator::setBool(std::string_view name, bool value) {
    AnimatorParameter* p = findParameter(name);
    if (!p) {
        // Set every frame by callers: one line is enough.
        if (std::find(warnedParameters_.begin(), warnedParameters_.end(), name) == warnedParameters_.end()) {
            warnedParameters_.emplace_back(name);
            Log::warning("Animator of " + sceneObject().path() + " has no parameter \"" + std::string(name) + "\"");
        }
        return;
    }
    // Callers may set the same value every frame; without this return a repeated false would
    // restart the fade to the default state.
    if (p->value == value) return;
    p->value = value;
    if (value) {
        // When several states are held by one parameter, the first in the list is used. If it is
        // already playing it carries on without a restart.
        for (const AnimatorState& s : states)
            if (s.whileTrue == name) {
                if (!isPlaying(s.name)) crossFade(s.name, parameterFade);
                return;
            }
    } else if (current_ >= 0 && states[static_cast<size_t>(current_)].whileTrue == name) {
        if (defaultState.empty()) stop();
        else crossFade(defaultState, parameterFade);
    }
}

void Animator::stop() {
    current_ = -1;
    fading_ = false;
    // Tells an advance() that is in the middle of firing events that its state is gone.
    ++playCount_;
}

void Animator::start(int state, float normalizedTime) {
    current_ = state;
    ++playCount_;
    const AnimationClip* clip = states[static_cast<size_t>(state)].clip.get();
    float length = clip ? clip->length() : 0.f;
    // A fraction outside 0 to 1 is clamped, and NaN or infinity starts at 0. For a 2 second clip,
    // 0.25 starts at 0.5 seconds.
    float at = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.f, 1.f) : 0.f;
    time_ = at * length;
    loops_ = 0;
    if (clip && clip->loop() && length > 0 && time_ >= length) time_ = 0; // 1 is the start of the next pass
    atStart_ = true;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const AnimationClip* clip = states[static_cast<size_t>(current_)].clip.get();
    // Covers a state without a clip too, and avoids dividing by zero.
    if (!clip || clip->length() <= 0) return 1;
    // loops_ stays 0 for a non-looping clip, so the result stops at 1.
    return static_cast<float>(loops_) + time_ / clip->length();
}

// ---- binding -----------------------------------------------------------------

void Animator::bindIfNeeded() {
    // Only the number of states and their clip pointers are compared. Renaming a state or changing
    // its speed needs no new binding, and a change in the object hierarchy does not cause one.
    bool stale = bound_.size() != states.size();
    for (size_t i = 0; !stale && i < states.size(); ++i) stale = bound_[i].clip != states[i].clip.get();
    if (stale) bind();
}

void Animator::bind() {
    bones_.clear();
    bound_.assign(states.size(), {});
    // Each track's bone is the first object of its name in a walk below this one (this
    // one first); every name the clips animate is looked for in one walk.
    struct Wanted {
        SceneObject* found = nullptr;
        int index = -1;
    };
    std::unordered_map<std::string_view, Wanted> wanted;
    wanted.reserve(64);
    // Each track's entry, in the order of states and tracks. Clips made on one skeleton list
    // their bones in the same order, so a track usually takes the entry of the track at its
    // place in the clip before.
    std::vector<Wanted*> slots;
    const std::vector<BoneTrack>* before = nullptr;
    size_t beforeStart = 0;
    for (const AnimatorState& state : states) {
        if (!state.clip) continue;
        const std::vector<BoneTrack>& tracks = state.clip->tracks();
        const size_t start = slots.size();
        for (size_t k = 0; k < tracks.size(); ++k) {
            // Pointers to values in an unordered_map survive rehashing, so slots can hold them
            // while more names are inserted.
            if (before && k < before->size() && (*before)[k].bone == tracks[k].bone) slots.push_back(slots[beforeStart + k]);
            else slots.push_back(&wanted.try_emplace(tracks[k].bone).first->second);
        }
        before = &tracks;
        beforeStart = start;
    }
    // Counts distinct names, not tracks, so the walk can end as soon as each has its bone.
    size_t missing = wanted.size();
    auto walk = [&](auto& self, SceneObject& at) -> void {
        if (auto it = wanted.find(at.name()); it != wanted.end() && !it->second.found) {
            it->second.found = &at;
            --missing;
        }
        for (Transform* child : at.transform().children()) {
            if (missing == 0) return;
            self(self, child->sceneObject());
        }
    };
    if (missing > 0) walk(walk, sceneObject());
    // This second loop must visit states and tracks in the same order as the first and skip the
    // same clipless states, or slot would pair a track with another bone. It moves on even when
    // the bone is missing.
    size_t slot = 0;
    for (size_t s = 0; s < states.size(); ++s) {
        const AnimationClip* clip = states[s].clip.get();
        bound_[s].clip = clip;
        if (!clip) {
            Log::warning("Animator of " + sceneObject().path() + ": state \"" + states[s].name + "\" has no clip");
            continue;
        }
        bound_[s].tracks.reserve(clip->tracks().size());
        for (const BoneTrack& track : clip->tracks()) {
            Wanted& bone = *slots[slot++];
            if (!bone.found) {
                Log::warning("Animator of " + sceneObject().path() + ": clip \"" + clip->name() + "\" animates \"" + track.bone +
                             "\", which is not below it");
                continue;
            }
            // Numbered in the order the tracks first name them.
            if (bone.index < 0) {
                bone.index = static_cast<int>(bones_.size());
                bones_.emplace_back(bone.found);
            }
            bound_[s].tracks.push_back({bone.index, &track});
        }
    }
    // Both arrays run parallel to bones_, so a track's bone index works for all three.
    fadeRotations_.assign(bones_.size(), glm::quat(1, 0, 0, 0));
    fadePositions_.assign(bones_.size(), glm::vec3(0.f));
    fading_ = false; // the snapshot belonged to the old bone list
}

// ---- stepping ----------------------------------------------------------------

void Animator::update(double deltaTime) {
    if (current_ < 0) return;
    bindIfNeeded();
    const AnimatorState& state = states[static_cast<size_t>(current_)];
    // Each factor is clamped by itself; otherwise two negative speeds would multiply into forward
    // play. The fade uses the same rate: at speed 2, a fade of 0.5 seconds takes 0.25 seconds of
    // game time.
    float rate = std::max(0.f, speed) * std::max(0.f, state.speed);
    float delta = static_cast<float>(deltaTime) * rate;
    unsigned playsBefore = playCount_;
    advance(delta);
    if (current_ < 0 || !isActiveAndEnabled()) return; // an event stopped or switched off this animator
    // If an event began a new state during this step, its fade starts at 0 and is not charged with
    // time that passed before it.
    if (fading_ && playsBefore == playCount_) {
        fadeElapsed_ += delta;
        if (fadeElapsed_ >= fadeDuration_) fading_ = false;
    }
    writePose();
}

void Animator::advance(float delta) {
    // Returning before atStart_ is cleared keeps events at the start time waiting for the first
    // step that really moves.
    if (!(delta > 0) || !std::isfinite(delta)) return; // frozen: the pose holds and no event fires
    const AnimationClip* clip = states[static_cast<size_t>(current_)].clip.get();
    if (!clip) return;
    float length = clip->length();
    bool includeFrom = atStart_;
    atStart_ = false;

    if (length <= 0) { // a single pose: its events fire once, on the first step
        if (includeFrom) fireEvents(0, 0, true);
        return;
    }
    if (!clip->loop()) {
        // A finished clip fires nothing more, but one started at its very end still gets one step
        // for the events there.
        if (time_ >= length && !includeFrom) return;
        float to = std::min(time_ + delta, length);
        float from = time_;
        // The playhead is moved before the events fire, so handlers read the new time and a state
        // they start is not overwritten afterwards.
        time_ = to;
        fireEvents(from, to, includeFrom);
        return;
    }
    // Each seam crossed splits the step. With length 1, time 0.9 and delta 0.2, events after 0.9
    // up to 1 fire first, then those from 0 to 0.1.
    float from = time_;
    float to = time_ + delta;
    for (int pass = 0; to >= length; ++pass) {
        if (pass == maxLoopsPerStep) {
            // The remaining whole passes are counted without firing their events. With length 1
            // and a step from 0 to 10.25, eight passes fire, to is 2.25, two more are skipped, and
            // the clip ends at 0.25 with loops_ at 10.
            float skipped = std::floor(to / length);
            loops_ += static_cast<int>(std::min(skipped, 1e6f));
            to -= skipped * length;
            from = 0;
            break;
        }
        unsigned playsBefore = playCount_;
        time_ = length; // the end-of-pass events see the clip's end
        bool carryOn = fireEvents(from, length, includeFrom);
        // This test comes before the reset below, since time_ and loops_ now belong to the new
        // state. If the animator was merely disabled, the pass is still counted and the rest of
        // the step is dropped.
        if (playsBefore != playCount_) return; // another state began from its own start
        time_ = 0;
        ++loops_;
        if (!carryOn) return;
        includeFrom = true; // an event at 0 belongs to the new pass
        to -= length;
        from = 0;
    }
    // Keeps the playhead of a looping clip below its length, even if rounding in the subtractions
    // leaves to slightly outside the range.
    time_ = std::clamp(to, 0.f, std::nextafter(length, 0.f));
    fireEvents(from, time_, includeFrom);
}

bool Animator::fireEvents(float from, float to, bool includeFrom) {
    const AnimationClip* clip = states[static_cast<size_t>(current_)].clip.get();
    unsigned playsBefore = playCount_;
    for (const AnimationEvent& e : clip->events()) {
        // Stopping here relies on the clip listing its events in order of time.
        if (e.time > to) break;
        // The start of the range is excluded unless includeFrom is set, so neighbouring steps do
        // not share an event. One at 0.4 fires in the step from 0 to 0.4 and is passed over in the
        // step from 0.4 to 0.8.
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        dispatch(e);
        // The call may have played another state, stopped, disabled or destroyed this animator.
        if (playsBefore != playCount_ || isDestroyed() || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::dispatch(const AnimationEvent& event) {
    const ComponentType* only = nullptr;
    if (!event.component.empty()) {
        only = ComponentRegistry::instance().find(event.component);
        if (!only) {
            Log::error("Animation event \"" + event.operation + "\" of clip \"" + currentClipName() + "\" names an unknown component type \"" +
                       event.component + "\"");
            return;
        }
    }
    bool handled = false;
    const auto& components = sceneObject().components();
    // Indexed, and the size read each time: a call may add components to this object.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c || c->isDestroyed() || !c->type()) continue;
        // A named type also admits components whose type derives from it.
        if (only && !c->type()->isA(*only)) continue;
        // The lookup uses the kind of the argument as well as the name. Each matching component is
        // called, not just the first, and an error is logged only if none matched.
        const OperationInfo* op = c->type()->findOperation(event.operation, argKind(event.arg));
        if (!op) continue;
        handled = true;
        op->call(*c, event.arg);
    }
    if (!handled)
        Log::error("Animation event \"" + event.operation + "\" of clip \"" + currentClipName() + "\": no component of " +
                   sceneObject().path() + " has that operation");
}

void Animator::writePose() {
    const AnimatorState& state = states[static_cast<size_t>(current_)];
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    const BoundState& bound = bound_[static_cast<size_t>(current_)];
    // The weight of the new clip: 0.1 seconds into a fade of 0.25 gives 0.4, so the snapshot still
    // counts for 0.6. Without a fade the clip is written in full.
    float w = fading_ && fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.f, 1.f) : 1.f;
    for (const BoundTrack& b : bound.tracks) {
        SceneObject* bone = bones_[static_cast<size_t>(b.bone)].get();
        // The reference is empty once the bone is gone; its track is then skipped.
        if (!bone) continue;
        Transform& t = bone->transform();
        const BoneTrack& track = *b.track;
        // A track writes only the channels it has keys for, so a bone animated in rotation alone
        // keeps its own position. Bones without a track in this state are not touched, even during
        // a fade.
        if (!track.rotation.empty()) {
            glm::quat q = clip.sampleRotation(track, time_);
            if (w < 1) q = glm::slerp(fadeRotations_[static_cast<size_t>(b.bone)], q, w);
            t.setLocalRotation(q);
        }
        if (!track.position.empty()) {
            glm::vec3 p = clip.samplePosition(track, time_);
            if (w < 1) p = glm::mix(fadePositions_[static_cast<size_t>(b.bone)], p, w);
            t.setLocalPosition(p);
        }
    }
}

const std::string& Animator::currentClipName() const {
    static const std::string none;
    if (current_ < 0) return none;
    const auto& clip = states[static_cast<size_t>(current_)].clip;
    return clip ? clip->name() : none;
}

LIMBER_COMPONENT(Animator) {
    type.field("states", &Animator::states)
        .field("defaultState", &Animator::defaultState)
        .field("speed", &Animator::speed)
        .field("parameters", &Animator::parameters)
        .field("parameterFade", &Animator::parameterFade)
        .operation("Play", static_cast<void (Animator::*)(std::string_view)>(&Animator::play))
        .operation("SetSpeed", &Animator::setSpeed)
        .operation("Stop", &Animator::stop);
}

} // namespace limber
