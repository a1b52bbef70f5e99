#include "game/level/KickController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/SoundManager.h"
#include "game/level/LevelManager.h"
#include "game/services/GameEvents.h"

#include <cmath>
#include <sstream>

namespace limber {

LIMBER_COMPONENT(KickController) {
    type.field("ballRb", &KickController::ballRb)
        .field("playerAnimator", &KickController::playerAnimator)
        .field("target", &KickController::target)
        .field("height", &KickController::height)
        .field("levelManager", &KickController::levelManager)
        .field("onLaunchRefused", &KickController::onLaunchRefused)
        .operation("Kick", &KickController::Kick)
        .operation("OnKickMoment", &KickController::OnKickMoment)
        .operation("ShootBall", &KickController::ShootBall)
        .operation("FootBallLevelComplete", &KickController::FootBallLevelComplete)
        .operation("FootBallLevelFail", &KickController::FootBallLevelFail)
        .routine("CompleteDelay", &KickController::CompleteDelay);
}

void KickController::Kick() {
    if (isKicked || !playerAnimator) return;
    playerAnimator->play("Kick");
}

void KickController::OnKickMoment() { ShootBall(); }

std::optional<glm::vec3> KickController::launchVelocity(const glm::vec3& start, const glm::vec3& end, float h, float g) {
    const glm::vec3 d = end - start;
    // Square roots of negative numbers, or a flight of no time, have no arc to offer.
    if (!(g < 0) || !(h >= 0) || !(d.y <= h)) return std::nullopt;
    const float up = std::sqrt(-2 * h / g);
    const float down = std::sqrt(2 * (d.y - h) / g);
    const float flight = up + down;
    if (!(flight > 0) || !std::isfinite(flight)) return std::nullopt;
    const glm::vec3 v = glm::vec3(d.x / flight, 0, d.z / flight) + glm::vec3(0, 1, 0) * std::sqrt(-2 * g * h);
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return std::nullopt;
    return v;
}

std::optional<glm::vec3> KickController::CalculateVelocity(const glm::vec3& start, const glm::vec3& end, float h) {
    return launchVelocity(start, end, h, PhysicsWorld::of(runtime()).gravity().y);
}

void KickController::ShootBall() {
    if (!ballRb || !target) return;
    const glm::vec3 start = ballRb->position();
    const glm::vec3 end = target->transform().position();
    const std::optional<glm::vec3> velocity = CalculateVelocity(start, end, height);
    if (!velocity) {
        std::ostringstream m;
        m << "KickController on \"" << sceneObject().path() << "\": no arc of height " << height << " takes the ball \""
          << ballRb->sceneObject().path() << "\" to the target \"" << target->path() << "\"; the ball is not launched";
        Log::warning(m.str());
        onLaunchRefused.invoke();
        return;
    }
    // The physics world steps velocity before position, which takes half a step's
    // worth of gravity off every height; starting that much faster upwards puts the
    // stepped flight back on the exact arc.
    PhysicsWorld& physics = PhysicsWorld::of(runtime());
    glm::vec3 launch = *velocity;
    launch.y -= 0.5f * physics.gravity().y * static_cast<float>(physics.fixedStep());
    ballRb->setKinematic(false);
    ballRb->setVelocity(launch);
    isKicked = true;
}

void KickController::FootBallLevelComplete() {
    if (isFootBallhit) return;
    // A goal ends the level as the completion sequence does: the countdown stops and the play
    // overlay goes, so a last second cannot fail a won level and its restart and skip buttons
    // are not live beside the complete panel.
    if (levelManager) {
        levelManager->isLevelEnded = true;
        levelManager->stoptimmer();
    }
    GameEvents::of(runtime()).levelDecided.emit({true, LevelEndCause::BallScored});
    if (levelManager && levelManager->levelCompleteParticles) levelManager->levelCompleteParticles->play();
    if (SoundManager* sound = instanceOf<SoundManager>()) {
        AudioClipsSource* clips = instanceOf<AudioClipsSource>(NeededBy{*this});
        if (clips && clips->LevelWin) sound->PlayEffect(clips->LevelWin);
        sound->LowerMusic();
    }
    startRoutine(CompleteDelay(), "CompleteDelay");
    Log::info("Level Complete");
    isFootBallhit = true;
}

Routine KickController::CompleteDelay() {
    co_await Wait(3.0);
    GameEvents::of(runtime()).levelEnded.emit({true, LevelEndCause::BallScored});
}

void KickController::FootBallLevelFail() {
    if (isFootBallhit) return;
    // The countdown stops without failing; the scene shows what follows a miss.
    if (levelManager) levelManager->stoptimmer();
    GameEvents::of(runtime()).levelDecided.emit({false, LevelEndCause::BallMissed});
    isFootBallhit = true;
}

} // namespace limber
