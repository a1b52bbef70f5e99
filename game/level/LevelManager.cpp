/*
 * Runs a level from its opening to its reported end. Enabling shows the interface and starts the
 * countdown; a roof level also plays an opening before the player gets control. The countdown and
 * the completion sequence are separate routines that share isLevelEnded: the first to set it
 * reports the outcome, and the other stays quiet. Results go out through GameEvents, levelDecided
 * before levelEnded. The character is driven by its animator during openings and final poses, and
 * by the FullBodyIK solver during roof-level play.
 */
#include "game/level/LevelManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/TemplateCodec.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/SoundManager.h"
#include "game/level/CompletionPaths.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/FirebaseManager.h"
#include "game/services/GameEvents.h"

#include <algorithm>

namespace limber {

// Scene data refers to fields and operations by these quoted names, so their spelling has to stay
// as it is.
LIMBER_COMPONENT(LevelManager) {
    type.field("Env", &LevelManager::Env)
        .field("LevelObjective", &LevelManager::LevelObjective)
        .field("TotalMoveablePoints", &LevelManager::TotalMoveablePoints)
        .field("CurrentPoints", &LevelManager::CurrentPoints)
        .field("Ui_Canvas", &LevelManager::Ui_Canvas)
        .field("Player", &LevelManager::Player)
        .field("OtherCharacter", &LevelManager::OtherCharacter)
        .field("CompletePosAnimationName", &LevelManager::CompletePosAnimationName)
        .field("OtherCharacterAnimationName", &LevelManager::OtherCharacterAnimationName)
        .field("IsBoy", &LevelManager::IsBoy)
        .field("levelCOmpleteDelay", &LevelManager::levelCOmpleteDelay)
        .field("AnimationPlayDelay", &LevelManager::AnimationPlayDelay)
        .field("ObjectsDelay", &LevelManager::ObjectsDelay)
        .field("particleDelay", &LevelManager::particleDelay)
        .field("levelCompleteParticles", &LevelManager::levelCompleteParticles)
        .field("ObjectsToShow", &LevelManager::ObjectsToShow)
        .field("ObjectsToHide", &LevelManager::ObjectsToHide)
        .field("OnLevelCompleteEvent", &LevelManager::OnLevelCompleteEvent)
        .field("DelaybasketBall", &LevelManager::DelaybasketBall)
        .field("basketBall", &LevelManager::basketBall)
        .field("isFirstTutorialLevel", &LevelManager::isFirstTutorialLevel)
        .field("isSecondTutorialLevel", &LevelManager::isSecondTutorialLevel)
        .field("PlayerPosForAnimation", &LevelManager::PlayerPosForAnimation)
        .field("moveSpeed", &LevelManager::moveSpeed)
        .field("isSquatLevel", &LevelManager::isSquatLevel)
        .field("totalSquats", &LevelManager::totalSquats)
        .field("currentSquats", &LevelManager::currentSquats)
        .field("isRoofLevel", &LevelManager::isRoofLevel)
        .field("animatorTime", &LevelManager::animatorTime)
        .field("MoveObjects", &LevelManager::MoveObjects)
        .field("levelTime", &LevelManager::levelTime)
        .field("warningAudio", &LevelManager::warningAudio)
        .field("isBasketBallLevel", &LevelManager::isBasketBallLevel)
        .field("isDisbaleIk", &LevelManager::isDisbaleIk)
        .field("floatingPos", &LevelManager::floatingPos)
        .field("cameraPos", &LevelManager::cameraPos)
        .operation("StartTimer", &LevelManager::StartTimer)
        .operation("stoptimmer", &LevelManager::stoptimmer)
        .operation("EnableEndObjects", &LevelManager::EnableEndObjects)
        .operation("DisableEndObjects", &LevelManager::DisableEndObjects)
        .operation("ApplyForceAndFloat", &LevelManager::ApplyForceAndFloat)
        .operation("CompleteBasketBallLevel", &LevelManager::CompleteBasketBallLevel)
        .operation("AddSquat", &LevelManager::AddSquat)
        .operation("CheckSquatBool", &LevelManager::CheckSquatBool)
        .routine("LevelCOmpleteDelay", &LevelManager::LevelCOmpleteDelay)
        .routine("EnablePlayerConrtollsAfterDelay", &LevelManager::EnablePlayerConrtollsAfterDelay)
        .routine("waitBasketBall", &LevelManager::waitBasketBall);
}

namespace {

// Remaining time at which the warning starts. A level that begins with 8 s gets it on the first
// countdown step.
constexpr double warningSeconds = 10;

} // namespace

// ---- start ------------------------------------------------------------------

void LevelManager::onEnable() {
    setActive(Env, true);
    // The interface comes first: the countdown's first step writes to it at once.
    if (Ui_Canvas && Ui_Canvas->valid) runtime().instantiate(*Ui_Canvas);
    else Log::warning("LevelManager on \"" + sceneObject().path() + "\" has no Ui_Canvas to show");
    // Has to come before the roof opening below: setAnimatorEnabled does nothing while
    // characterAnimator is empty.
    findAnimator();
    // The level's tweens (progress bar, countdown pulse) run on the tween module: made now, with
    // its room, rather than by the first squat or destination in the middle of play.
    TweenSystem::of(runtime());
    StartTimer();
    if (isRoofLevel) {
        setActive(MoveObjects, true);
        // The opening is an animation, so the animator has the limbs and the solver is off.
        // Autoplayer takes the disabled solver as its sign to wait.
        setAnimatorEnabled(true);
        setSolverEnabled(false);
        startRoutine(EnablePlayerConrtollsAfterDelay(), "EnablePlayerConrtollsAfterDelay");
    }
}

void LevelManager::onStart() {
    FirebaseManager* firebase = instanceOf<FirebaseManager>();
    AdsManager* ads = instanceOf<AdsManager>();
    // The ad manager owns the check: it outlives this scene and holds the game behind its popup.
    if (firebase && firebase->IsOnline() && ads) ads->startRoutine(ads->CheckInternetConnectionCo(), "CheckInternetConnectionCo");
}

// Ends the roof opening. With animatorTime at 3, "Jump Over" starts after 2.5 s and the player
// gets control at 3.5 s. MoveObjects are hidden during the jump and come back once the solver can
// follow them.
Routine LevelManager::EnablePlayerConrtollsAfterDelay() {
    co_await Wait(animatorTime - 0.5);
    setActive(MoveObjects, false);
    playState(Player.get(), "Jump Over");
    co_await Wait(1.0);
    // The animator goes off before the solver comes on, so the two do not both pose the limbs.
    setAnimatorEnabled(false);
    setSolverEnabled(true);
    setActive(MoveObjects, true);
}

// ---- countdown ----------------------------------------------------------------

void LevelManager::StartTimer() {
    // A second countdown would take every frame's time off levelTime twice, so a call while one is
    // running is ignored.
    if (isTimerRunning) return;
    isTimerRunning = true;
    Timecorotine = startRoutine(countdown(), "Countdown");
}

Routine LevelManager::countdown() {
    // The label shows whole seconds: it is written when they change (or the label does).
    // A level's end stops this routine (stoptimmer), whoever decided it.
    GameEvents& events = GameEvents::of(runtime());
    // levelTime is itself the time left, so a countdown started again after a stop goes on from
    // where it was. A value of 0 or less skips the loop and goes straight to the time-up check.
    while (levelTime > 0) {
        // Clamped so that the last value sent is exactly 0: with 0.01 s left and a frame of 0.02
        // s, listeners get 0 and not -0.01.
        levelTime = std::max(0.f, levelTime - static_cast<float>(runtime().time().deltaTime));
        events.countdownChanged.emit(levelTime);
        // stoptimmer leaves isWarningPlaying set, so a countdown that is started again does not
        // repeat the warning.
        if (levelTime <= warningSeconds && !isWarningPlaying) startWarning();
        co_await NextFrame();
    }
    if (!isLevelEnded) {
        // Set before the events go out, so a listener that asks for completion finds the level
        // already over. Here both events follow each other at once, while a win puts its delays
        // between them.
        isLevelEnded = true;
        events.levelDecided.emit({false, LevelEndCause::TimeUp});
        events.levelEnded.emit({false, LevelEndCause::TimeUp});
    }
}

// Stopping the routine also keeps its time-up branch from running. countdownStopped is sent on
// every call, even with no countdown running, and AllRingsReached leads to two calls for one win,
// so listeners have to accept repeats.
void LevelManager::stoptimmer() {
    isTimerRunning = false;
    if (Timecorotine) stopRoutine(Timecorotine);
    GameEvents::of(runtime()).countdownStopped.emit();
    if (warningAudio && warningAudio->isPlaying()) warningAudio->stop();
}

void LevelManager::startWarning() {
    isWarningPlaying = true;
    if (warningAudio) warningAudio->play();
    GameEvents::of(runtime()).countdownWarning.emit();
}

// ---- completion -----------------------------------------------------------------

Routine LevelManager::LevelCOmpleteDelay() {
    // Makes repeated starts harmless, and a win that arrives after time has run out is dropped
    // here.
    if (isLevelEnded) co_return;
    isLevelEnded = true;
    stoptimmer();
    // Fixed once, so that levelDecided and levelEnded report the same result and cause.
    const LevelEnd end{true, isSquatLevel ? LevelEndCause::SquatsDone : LevelEndCause::PoseReached};
    co_await Wait(particleDelay);
    // On a basketball level the effects wait for the ball: waitBasketBall plays them when it
    // reaches its mark.
    if (!isBasketBallLevel) playWinEffects();
    if (!OnLevelCompleteEvent.empty()) OnLevelCompleteEvent.invoke();
    GameEvents::of(runtime()).levelDecided.emit(end);
    if (OtherCharacter) playState(OtherCharacter.get(), OtherCharacterAnimationName);
    co_await Wait(ObjectsDelay);
    EnableEndObjects();
    // Hiding comes second, so an object in both lists ends up hidden.
    DisableEndObjects();
    co_await Wait(AnimationPlayDelay);
    if (!CompletePosAnimationName.empty()) {
        setAnimatorEnabled(true);
        playState(Player.get(), CompletePosAnimationName);
    }
    // Runs in the same frame as the pose above; when a level sets both, the dance is the state
    // requested last.
    if (PlayerPosForAnimation && Player) {
        Transform& spot = PlayerPosForAnimation->transform();
        Player->transform().setPosition(spot.position());
        Player->transform().setRotation(spot.rotation());
        setAnimatorEnabled(true);
        playState(Player.get(), "Chicken Dance");
    }
    // A squat level keeps its solver as it is, whatever isDisbaleIk says.
    if (!isSquatLevel && isDisbaleIk) setSolverEnabled(false);
    co_await Wait(levelCOmpleteDelay);
    GameEvents::of(runtime()).levelEnded.emit(end);
}

void LevelManager::EnableEndObjects() {
    for (auto& o : ObjectsToShow) setActive(o, true);
}

void LevelManager::DisableEndObjects() {
    for (auto& o : ObjectsToHide) setActive(o, false);
}

// The particles need no sound manager, so they start before it is checked. The music is lowered
// even when there is no win clip to play.
void LevelManager::playWinEffects() {
    playParticles();
    SoundManager* sound = instanceOf<SoundManager>();
    AudioClipsSource* clips = instanceOf<AudioClipsSource>(NeededBy{*this});
    if (!sound) return;
    if (clips && clips->LevelWin) sound->PlayEffect(clips->LevelWin);
    sound->LowerMusic();
}

// Counts one squat per movement: issquatdone blocks further calls until CheckSquatBool clears it.
// Calls after the level has ended change nothing.
void LevelManager::AddSquat() {
    if (!isSquatLevel || isLevelEnded || issquatdone) return;
    currentSquats += 1;
    GameEvents& events = GameEvents::of(runtime());
    events.squatsChanged.emit(currentSquats, totalSquats);
    // 3 squats of 4 give 0.75. A total of 0 would divide by zero, so it counts as full, and the
    // first squat then completes the level.
    const float share = totalSquats > 0 ? static_cast<float>(currentSquats) / static_cast<float>(totalSquats) : 1.f;
    events.levelProgress.emit(std::clamp(share, 0.f, 1.f));
    if (currentSquats >= totalSquats) startCompletionSequence();
    issquatdone = true;
}

// Arms AddSquat for the next squat; without this call only the first one would count.
void LevelManager::CheckSquatBool() { issquatdone = false; }

void LevelManager::startCompletionSequence() { startRoutine(LevelCOmpleteDelay(), "LevelCOmpleteDelay"); }

// Only keeps the count; the win itself comes through AllRingsReached.
void LevelManager::RingReached() { CurrentPoints += 1; }

void LevelManager::AllRingsReached() {
    // The sequence stops the countdown too, but doing it here leaves no gap in which time could
    // still run out.
    stoptimmer();
    startCompletionSequence();
}

void LevelManager::ApplyForceAndFloat() { startRoutine(floatToPlace(), "Float"); }

// Glides the player and the main camera to their marks over one second. Both marks are read once
// at the start, so moving them later has no effect. Without a camera the player still floats, but
// cameraPos has to be set either way.
Routine LevelManager::floatToPlace() {
    Ref<Camera> camera = Camera::main(runtime());
    if (!Player || !floatingPos || !cameraPos) co_return;
    Transform& player = Player->transform();
    const Pose playerFrom{player.position(), player.rotation()};
    const Pose playerTo{floatingPos->transform().position(), floatingPos->transform().rotation()};
    Pose cameraFrom, cameraTo{cameraPos->transform().position(), cameraPos->transform().rotation()};
    if (camera) cameraFrom = {camera->transform().position(), camera->transform().rotation()};
    const double duration = 1.0;
    double elapsed = 0;
    while (elapsed < duration) {
        float t = static_cast<float>(elapsed / duration);
        Pose p = blendPose(playerFrom, playerTo, t);
        // The routine sleeps between frames and either object may be gone when it wakes, so both
        // references are tested each time.
        if (Player) {
            Player->transform().setPosition(p.position);
            Player->transform().setRotation(p.rotation);
        }
        if (camera) {
            Pose c = blendPose(cameraFrom, cameraTo, t);
            camera->transform().setPosition(c.position);
            camera->transform().setRotation(c.rotation);
        }
        elapsed += runtime().time().deltaTime;
        co_await NextFrame();
    }
    // The loop leaves before t reaches 1, for example after a frame at 0.98, so the exact end pose
    // is set here.
    if (Player) {
        Player->transform().setPosition(playerTo.position);
        Player->transform().setRotation(playerTo.rotation);
    }
    if (camera) {
        camera->transform().setPosition(cameraTo.position);
        camera->transform().setRotation(cameraTo.rotation);
    }
    playState(Player.get(), "Floating");
}

void LevelManager::CompleteBasketBallLevel() { startRoutine(waitBasketBall(), "waitBasketBall"); }

// Carries the ball along an arc to floatingPos, then hands it over to physics. Every early return
// also skips the win effects, which this routine plays for a basketball level.
Routine LevelManager::waitBasketBall() {
    co_await Wait(DelaybasketBall);
    if (!basketBall || !floatingPos) co_return;
    Transform& ball = basketBall->transform();
    // Detached first, so that a moving parent, such as a hand, cannot drag the ball off the arc.
    ball.setParent(nullptr, true);
    Rigidbody* body = basketBall->getComponent<Rigidbody>();
    if (!body) body = basketBall->addComponent<Rigidbody>();
    // Kinematic and without gravity while this routine sets the position, or the physics step
    // would pull against it.
    body->setKinematic(true);
    body->setUseGravity(false);
    Ref<Rigidbody> ballBody(body);
    const glm::vec3 start = ball.position();
    const glm::vec3 end = floatingPos->transform().position();
    const double duration = 0.8;
    const float height = 2.5f;
    double elapsed = 0;
    while (elapsed < duration) {
        if (!basketBall) co_return;
        // At 0.4 s, half of the flight, the ball is 2.5 above the midpoint of the straight line.
        basketBall->transform().setPosition(ballArcPoint(start, end, static_cast<float>(elapsed / duration), height));
        elapsed += runtime().time().deltaTime;
        co_await NextFrame();
    }
    if (!basketBall) co_return;
    // Puts the ball exactly on its mark, since the last step of the loop falls short of it.
    basketBall->transform().setPosition(end);
    // From its mark the ball drops and bounces like any ball.
    if (ballBody) {
        ballBody->setKinematic(false);
        ballBody->setUseGravity(true);
    }
    playWinEffects();
}

// ---- the character -------------------------------------------------------------

void LevelManager::findAnimator() { characterAnimator.reset(Player ? Player->getComponent<Animator>() : nullptr); }

// Uses the reference cached by findAnimator, so an Animator added to the player after enabling is
// not switched.
void LevelManager::setAnimatorEnabled(bool enabled) {
    if (characterAnimator) characterAnimator->setEnabled(enabled);
}

// The solver is looked up on each call, so nothing has to be prepared first; a player without one
// is left alone.
void LevelManager::setSolverEnabled(bool enabled) {
    if (!Player) return;
    if (auto* solver = Player->getComponent<FullBodyIK>()) solver->setEnabled(enabled);
}

// The player's cached animator is tried first; another character, or a player whose cache is
// empty, is searched for its own. With no animator found, nothing plays.
void LevelManager::playState(SceneObject* character, const std::string& state) {
    Animator* animator = character == Player.get() ? characterAnimator.get() : nullptr;
    if (!animator && character) animator = character->getComponent<Animator>();
    if (animator) animator->play(state);
}

void LevelManager::playParticles() {
    if (levelCompleteParticles) levelCompleteParticles->play();
}

} // namespace limber
