#pragma once
// Plays clips on the bones below its object. States are named; each holds one
// clip. The animation system samples every enabled animator once per frame after
// the late updates, in game time, so a time scale of 0 holds the pose and fires
// no events.
//
// Animation events call a registered operation by name on the components of the
// animator's own object when the playhead crosses their time: exactly once per
// crossing, also across a loop's seam.
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimationMembership.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace limber {


class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    // Editor-set.
    std::vector<AnimatorState> states;
    std::string defaultState; // played when first enabled with no state playing
    float speed = 1;          // multiplies every state's own speed; below 0 counts as 0
    std::vector<AnimatorParameter> parameters;
    float parameterFade = 0.25f; // seconds of a fade that a parameter change starts

    void addState(std::string name, std::shared_ptr<const AnimationClip> clip, float stateSpeed = 1);
    bool hasState(std::string_view name) const;

    // Starts the state from the beginning (or from a fraction of its clip), replacing any fade.
    void play(std::string_view stateName);
    void play(std::string_view stateName, float normalizedTime);
    // Blends from the pose at this moment into the state over `seconds` of animator time.
    void crossFade(std::string_view stateName, float seconds);
    void stop(); // no state: the bones keep their pose

    // Boolean parameters: a change fades into or out of the states held by it
    // (see AnimatorState). An undeclared name is logged once and ignored.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    void setSpeed(float value) { speed = value; }
    float getSpeed() const { return speed; }

    const std::string& currentState() const; // empty when none
    bool isPlaying(std::string_view stateName) const;
    // Seconds into the current clip; and that as a fraction of its length, counting
    // completed loops (1.5 = halfway through the second pass). A non-looping state
    // holds 1 once it has reached its end; a clip of no length reads 1.
    float stateTime() const { return time_; }
    float normalizedTime() const;
    bool isFading() const { return fading_; }

    // Advances by a step of game time, fires the events crossed and writes the pose.
    void update(double deltaTime);

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    struct BoundTrack {
        int bone = -1;
        const BoneTrack* track = nullptr;
    };
    struct BoundState {
        const AnimationClip* clip = nullptr;
        std::vector<BoundTrack> tracks;
    };

    int findState(std::string_view name) const;
    void start(int state, float normalizedTime);
    void bindIfNeeded();
    void bind();
    void advance(float delta);
    bool fireEvents(float from, float to, bool includeFrom); // false when an event switched or stopped this animator
    void dispatch(const AnimationEvent& event);
    void writePose();
    const std::string& currentClipName() const;
    AnimatorParameter* findParameter(std::string_view name);

    AnimationMembership<Animator> animation_;
    std::vector<Ref<SceneObject>> bones_;
    std::vector<BoundState> bound_;
    std::vector<glm::quat> fadeRotations_;
    std::vector<glm::vec3> fadePositions_;
    int current_ = -1;
    float time_ = 0;
    int loops_ = 0;
    bool atStart_ = false; // events at the start time still fire on the first step
    unsigned playCount_ = 0;
    bool fading_ = false;
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    std::vector<std::string> warnedParameters_;
};

} // namespace limber
