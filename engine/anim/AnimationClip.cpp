#include "engine/anim/AnimationClip.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace limber {

namespace {
constexpr float seamTolerance = 1e-4f;

// Slope at key i of a smooth curve, in value per second. A key that is a peak, a
// trough or the edge of a hold gets a flat slope, so the curve never overshoots it.
glm::vec3 clampedSlope(const glm::vec3& before, const glm::vec3& at, const glm::vec3& after, float span) {
    glm::vec3 slope = span > 0 ? (after - before) / span : glm::vec3(0.f);
    for (int c = 0; c < 3; ++c)
        if ((at[c] - before[c]) * (after[c] - at[c]) <= 0) slope[c] = 0;
    return slope;
}

glm::vec3 tangent(const std::vector<VectorKey>& k, size_t i, bool wrap) {
    size_t n = k.size();
    if (i > 0 && i + 1 < n) return clampedSlope(k[i - 1].value, k[i].value, k[i + 1].value, k[i + 1].time - k[i - 1].time);
    if (!wrap) return glm::vec3(0.f); // the clip eases in and out at its ends
    // The first and last keys are the same moment of the loop: one slope across the seam.
    float span = (k[1].time - k[0].time) + (k[n - 1].time - k[n - 2].time);
    return clampedSlope(k[n - 2].value, k[i].value, k[1].value, span);
}
} // namespace

glm::vec3 VectorCurve::sample(float time, float length, bool wrap) const {
    if (keys.empty()) return glm::vec3(0.f);
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const VectorKey& k) { return t < k.time; });
    size_t i1 = static_cast<size_t>(next - keys.begin());
    size_t i0 = i1 - 1;
    const VectorKey& a = keys[i0];
    const VectorKey& b = keys[i1];
    float h = b.time - a.time;
    if (h <= 0) return b.value;
    float s = (time - a.time) / h;
    if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * s;

    bool seam = wrap && keys.size() >= 3 && keys.front().time <= seamTolerance && std::abs(keys.back().time - length) <= seamTolerance;
    glm::vec3 m0 = tangent(keys, i0, seam);
    glm::vec3 m1 = tangent(keys, i1, seam);
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * h * m0 + h01 * b.value + h11 * h * m1;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<BoneTrack> tracks,
                             std::vector<AnimationEvent> events)
    : name_(std::move(name)), length_(std::max(0.f, length)), loop_(loop), tracks_(std::move(tracks)), events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(), [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
}

glm::quat AnimationClip::sampleRotation(const BoneTrack& track, float time) const {
    return Transform::quatFromEuler(track.rotation.sample(time, length_, loop_));
}

glm::vec3 AnimationClip::samplePosition(const BoneTrack& track, float time) const {
    return track.position.sample(time, length_, loop_);
}

} // namespace limber
