#pragma once
// Analytic solutions for short bone chains, working on world positions and
// writing bone rotations. Lengths come from the pose as it stands, so scaled
// characters solve alike.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace limber {

class Transform;

class TwoBoneSolver {
public:
    // Turns `upper` and `lower` so that `end` reaches `target`, the middle joint bending
    // toward `bendPoint`. Out of reach, the chain straightens and points at the target.
    // `weight` in [0, 1] blends from the pose before the call to the solved one.
    static void solve(Transform& upper, Transform& lower, const Transform& end, const glm::vec3& target,
                      const glm::vec3& bendPoint, float weight);

    // Bends `root` and then `middle` so that `tip` swings toward `target`, the root taking
    // half the turn; no bone turns more than `maxDegrees`.
    static void aim(Transform& root, Transform& middle, const Transform& tip, const glm::vec3& target, float weight,
                    float maxDegrees);

    // The shortest turn taking direction `from` to direction `to`; identity for degenerate input.
    static glm::quat fromTo(const glm::vec3& from, const glm::vec3& to);
};

} // namespace limber
