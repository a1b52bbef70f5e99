#pragma once
// The controller of one level scene: brings up the level's interface, runs the
// countdown and fails the level when it runs out, plays the roof levels'
// jump-over introduction, and plays the completion sequence with its helpers
// (squat counting, the ball's flight, the float).
#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"
#include "engine/core/EventList.h"

#include <memory>
#include <string>
#include <vector>

namespace limber {

class AudioSource;
class Animator;
class ParticleEffect;
struct Template;

class LevelManager : public Component {
public:
    // The newest copy made, the level being played: claimed when it is made, before any
    // creation moment, so that the scene's other components find it whatever their order.
    static inline StaticInstance<LevelManager> instance;
    LevelManager() { instance.claimNewest(*this); }

    Ref<SceneObject> Env;
    std::vector<std::string> LevelObjective;
    int TotalMoveablePoints = 0;
    int CurrentPoints = 0;
    RoutineHandle Timecorotine;
    bool isTimerRunning = false;
    std::shared_ptr<const Template> Ui_Canvas;
    Ref<SceneObject> Player;
    Ref<SceneObject> OtherCharacter;
    std::string CompletePosAnimationName;
    std::string OtherCharacterAnimationName;
    bool IsBoy = false;
    Ref<Animator> characterAnimator;
    float levelCOmpleteDelay = 0;
    float AnimationPlayDelay = 0;
    float ObjectsDelay = 0;
    float particleDelay = 0;
    Ref<ParticleEffect> levelCompleteParticles;
    std::vector<Ref<SceneObject>> ObjectsToShow;
    std::vector<Ref<SceneObject>> ObjectsToHide;
    EventList OnLevelCompleteEvent;
    float DelaybasketBall = 0;
    Ref<SceneObject> basketBall;
    bool isFirstTutorialLevel = false;
    bool isSecondTutorialLevel = false;
    Ref<SceneObject> PlayerPosForAnimation;
    float moveSpeed = 0.5f;
    bool isSquatLevel = false;
    int totalSquats = 0;
    int currentSquats = 0;
    bool isRoofLevel = false;
    float animatorTime = 0;
    Ref<SceneObject> MoveObjects;
    float levelTime = 0;
    Ref<AudioSource> warningAudio;
    bool isWarningPlaying = false;
    bool isLevelEnded = false;
    bool isBasketBallLevel = false;
    bool isDisbaleIk = true;
    Ref<SceneObject> floatingPos;
    Ref<SceneObject> cameraPos;
    bool issquatdone = false;

    // Countdown.
    void StartTimer();
    void stoptimmer();
    Routine EnablePlayerConrtollsAfterDelay();

    // Completion.
    Routine LevelCOmpleteDelay();
    void EnableEndObjects();
    void DisableEndObjects();
    void ApplyForceAndFloat();
    void CompleteBasketBallLevel();
    Routine waitBasketBall();
    void AddSquat();
    void CheckSquatBool();
    // What the pose puzzle reports: a destination reached, and all of them.
    void RingReached();
    void AllRingsReached();

    void onEnable() override;
    void onStart() override;

private:
    Routine countdown();
    Routine floatToPlace();
    void startCompletionSequence();
    void startWarning();
    void playWinEffects();
    void findAnimator();
    void setAnimatorEnabled(bool enabled);
    void setSolverEnabled(bool enabled);
    void playState(SceneObject* character, const std::string& state);
    void playParticles();
};

} // namespace limber
