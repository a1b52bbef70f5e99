#pragma once
// Keyframed poses of named bones, plus timed calls (animation events).
// Clips are immutable once loaded and shared by every animator that plays them.
//
// Rotations are keyed as local Euler angles in degrees and interpolated per
// component before they become a rotation, so a key pair 0 -> 360 is a full turn.
#include "engine/core/OperationArg.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace limber {

enum class Interpolation { Linear, Smooth };

struct VectorKey {
    float time = 0;
    glm::vec3 value{0.f};
};

// Keys sorted by time. Smooth curves pass through every key, ease in and out at the
// ends, and stay flat at peaks and holds.
struct VectorCurve {
    std::vector<VectorKey> keys;
    Interpolation interpolation = Interpolation::Linear;
    bool empty() const { return keys.empty(); }
    // wrap: a looping clip whose first and last keys sit at 0 and `length` keeps its speed across the seam.
    glm::vec3 sample(float time, float length, bool wrap) const;
};

struct BoneTrack {
    std::string bone;
    VectorCurve rotation; // Euler degrees
    VectorCurve position; // empty: the clip leaves the bone's position alone
};

struct AnimationEvent {
    float time = 0;
    std::string operation;
    std::string component; // empty: every component of the animated object that has the operation
    OperationArg arg;
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop, std::vector<BoneTrack> tracks, std::vector<AnimationEvent> events);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<BoneTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; } // sorted by time

    glm::quat sampleRotation(const BoneTrack& track, float time) const;
    glm::vec3 samplePosition(const BoneTrack& track, float time) const;

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<BoneTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

} // namespace limber
