#pragma once
// The football kick: the kick control plays the character's "Kick" state; at
// the moment the foot meets the ball (an event of that animation) the ball is
// launched on an arc that rises `height` above its start and lands on the
// target. The goal and miss triggers of the scene decide the outcome, the
// first one that fires wins. A launch that no arc can make is refused and
// onLaunchRefused runs (the scene brings its kick control back with a hint).
#include "engine/core/Component.h"
#include "engine/core/EventList.h"

#include <glm/glm.hpp>
#include <optional>

namespace limber {

class Animator;
class LevelManager;
class Rigidbody;

class KickController : public Component {
public:
    Ref<Rigidbody> ballRb;
    Ref<Animator> playerAnimator;
    Ref<SceneObject> target;
    float height = 2;
    Ref<LevelManager> levelManager;
    bool isKicked = false;
    bool isFootBallhit = false;
    EventList onLaunchRefused;

    void Kick();
    void OnKickMoment();
    void ShootBall();
    // The launch velocity under the physics world's gravity; none when no arc of
    // that height reaches the end (end above the peak, no rise, gravity not downwards).
    std::optional<glm::vec3> CalculateVelocity(const glm::vec3& start, const glm::vec3& end, float height);
    static std::optional<glm::vec3> launchVelocity(const glm::vec3& start, const glm::vec3& end, float height, float gravityY);
    void FootBallLevelComplete();
    void FootBallLevelFail();
    Routine CompleteDelay();
};

} // namespace limber
