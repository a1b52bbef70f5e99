/*
 * Solves two-bone chains in closed form. solve() takes the lengths from current world positions,
 * places the middle joint by the law of cosines, then turns the upper bone and after it the lower;
 * aim() shares one swing between two bones. Both get their turns from fromTo() and apply them in
 * world space. The parent goes first, because turning it moves the child, whose position is then
 * read again.
 */
#include "engine/anim/TwoBoneSolver.h"

#include "engine/core/Transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace limber {

namespace {
constexpr float tiny = 1e-6f;

glm::vec3 perpendicularPart(const glm::vec3& v, const glm::vec3& axis) { return v - axis * glm::dot(v, axis); }

// Any unit vector at right angles to `axis` (a unit vector).
glm::vec3 anyPerpendicular(const glm::vec3& axis) {
    // Y is nearly parallel to an axis within about 26 degrees of it, which would make the cross
    // product too short to normalize well; Z takes over there.
    glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    return glm::normalize(glm::cross(axis, other));
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void turnWorld(Transform& t, const glm::quat& turn) { t.setRotation(turn * t.rotation()); }

glm::quat limitAngle(const glm::quat& q, float maxRadians) {
    float angle = glm::angle(q);
    if (angle <= maxRadians || angle < tiny) return q;
    // Goes part of the way from identity: a 90 degree turn with a 60 degree limit is taken two
    // thirds of the way.
    return glm::slerp(glm::quat(1, 0, 0, 0), q, maxRadians / angle);
}
} // namespace

glm::quat TwoBoneSolver::fromTo(const glm::vec3& from, const glm::vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < tiny || lt < tiny || !finite(from) || !finite(to)) return glm::quat(1, 0, 0, 0);
    glm::vec3 a = from / lf, b = to / lt;
    float c = glm::dot(a, b);
    if (c > 1 - 1e-7f) return glm::quat(1, 0, 0, 0);
    if (c < -1 + 1e-6f) return glm::angleAxis(glm::pi<float>(), anyPerpendicular(a)); // opposite: half a turn about any side axis
    glm::vec3 axis = glm::cross(a, b);
    // s is twice the cosine of half the angle, which avoids trigonometry. For a right angle c is
    // 0, s is 1.414, and both w and the length of the vector part come to 0.707.
    float s = std::sqrt((1 + c) * 2);
    return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

void TwoBoneSolver::solve(Transform& upper, Transform& lower, const Transform& end, const glm::vec3& target,
                          const glm::vec3& bendPoint, float weight) {
    // Clamping alone would let NaN through, so a weight that is not finite counts as 0.
    weight = std::clamp(std::isfinite(weight) ? weight : 0.f, 0.f, 1.f);
    if (weight <= 0 || !finite(target)) return;
    glm::vec3 a = upper.position(), b = lower.position(), c = end.position();
    float l1 = glm::length(b - a), l2 = glm::length(c - b);
    if (l1 < tiny || l2 < tiny) return;

    glm::vec3 toTarget = target - a;
    float d = glm::length(toTarget);
    glm::vec3 dir;
    if (d > tiny) dir = toTarget / d;
    else if (glm::length(c - a) > tiny) dir = glm::normalize(c - a); // target on the joint: keep the limb's heading
    else dir = glm::normalize(b - a);
    // Just short of full stretch and of full fold, where the joint angle loses its bend direction.
    float reach = std::clamp(d, std::abs(l1 - l2) + 1e-4f * (l1 + l2), (l1 + l2) * (1 - 1e-4f));

    glm::vec3 bend = finite(bendPoint) ? perpendicularPart(bendPoint - a, dir) : glm::vec3(0.f);
    if (glm::length(bend) < tiny) bend = perpendicularPart(b - a, dir); // the hint lies on the line: keep the current bend
    bend = glm::length(bend) < tiny ? anyPerpendicular(dir) : glm::normalize(bend);

    // With both bones 1 long and a reach of 1, cosA is 0.5: the middle joint lies 0.5 along the
    // line to the target and 0.866 out along the bend.
    float cosA = std::clamp((l1 * l1 + reach * reach - l2 * l2) / (2 * l1 * reach), -1.f, 1.f);
    float sinA = std::sqrt(std::max(0.f, 1 - cosA * cosA));
    glm::vec3 middle = a + dir * (l1 * cosA) + bend * (l1 * sinA);
    glm::vec3 tip = a + dir * reach;

    glm::quat upperBefore = upper.localRotation(), lowerBefore = lower.localRotation();
    turnWorld(upper, fromTo(b - a, middle - a));
    // Read only now, since turning the upper bone has moved the lower joint and the end.
    glm::vec3 b2 = lower.position();
    turnWorld(lower, fromTo(end.position() - b2, tip - b2));
    if (weight < 1) {
        // Local rotations are blended, so setting the upper bone does not disturb the value read
        // for the lower one.
        upper.setLocalRotation(glm::slerp(upperBefore, upper.localRotation(), weight));
        lower.setLocalRotation(glm::slerp(lowerBefore, lower.localRotation(), weight));
    }
}

void TwoBoneSolver::aim(Transform& root, Transform& middle, const Transform& tip, const glm::vec3& target, float weight,
                        float maxDegrees) {
    weight = std::clamp(std::isfinite(weight) ? weight : 0.f, 0.f, 1.f);
    if (weight <= 0 || !finite(target)) return;
    float limit = glm::radians(std::max(0.f, maxDegrees));
    Transform* chain[2] = {&root, &middle};
    for (int i = 0; i < 2; ++i) {
        glm::vec3 p = chain[i]->position();
        glm::quat turn = fromTo(tip.position() - p, target - p);
        // At weight 1 the root takes half the turn, and the middle bone all of what is left,
        // measured from the moved tip. At weight 0.5 the shares are 0.25 and 0.5.
        float share = weight / static_cast<float>(2 - i);
        turnWorld(*chain[i], limitAngle(glm::slerp(glm::quat(1, 0, 0, 0), turn, share), limit));
    }
}

} // namespace limber
