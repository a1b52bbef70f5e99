/*
 * Plays the end of a level frame by frame in a simulated world and checks what the player would
 * see and hear. Each test sets the level's fields in the callback given to startLevel, then
 * triggers the ending through the completion routine, the squat counter, the float or the ball
 * throw. It then advances game time and reads the scene objects, screens, audio calls and coins.
 * Since the delays run in game time, nothing is expected to change until the world has been
 * stepped. The squat and ball tests reach the same ending as the direct start does, by way of
 * their own triggers.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

class CompletionSequence : public ::testing::Test {
protected:
    SceneObject* object(const char* name, bool active = true) {
        SceneObject* o = world->createObject(name);
        o->setActive(active);
        return o;
    }
    float musicVolume() { return instanceOf<SoundManager>()->_BGAudioSource->volume(); }
    // Gives the object an animator whose clips hold no bone tracks and no events. The tests can
    // therefore ask which state is playing, but no clip moves a bone.
    Animator* animated(SceneObject* o, std::initializer_list<const char*> states) {
        auto* animator = o->addComponent<Animator>();
        for (const char* state : states)
            animator->addState(state, std::make_shared<AnimationClip>(state, 1.f, true, std::vector<BoneTrack>{},
                                                                      std::vector<AnimationEvent>{}));
        return animator;
    }
    test::LevelWorld world;
};

// The delays add up one after another: the event at 0.5 s, the end objects at 0.5 + 1 = 1.5 s, and
// the panel at 1.5 + 0.5 + 2 = 4 s.
TEST_F(CompletionSequence, FollowsItsDelaysToTheCompletePanelAtFourSeconds) {
    SceneObject* shown = object("Confetti", false);
    SceneObject* both = object("Banner", false);
    SceneObject* hidden = object("Clutter");
    LevelManager& level = world.startLevel([&](LevelManager& l) {
        l.particleDelay = 0.5f;
        l.ObjectsDelay = 1;
        l.AnimationPlayDelay = 0.5f;
        l.levelCOmpleteDelay = 2;
        l.ObjectsToShow = {shown, both};
        l.ObjectsToHide = {hidden, both};
    });
    // A negative time means the event has not been sent yet; the timeline loop relies on this when
    // it tests eventAt >= 0.
    double eventAt = -1;
    level.OnLevelCompleteEvent.addListener([&] { eventAt = world->time().time; });
    // Sounds played while the level was starting are dropped, so the later count of "LevelWin"
    // belongs to the completion alone.
    world.game.audio().clearCalls();
    const double start = world->time().time;
    level.startRoutine(level.LevelCOmpleteDelay());
    EXPECT_TRUE(level.isLevelEnded);
    EXPECT_FALSE(level.isTimerRunning);

    // One row holds the expected state at a moment, in seconds after the routine was started. The
    // rows come in pairs just before and just after a change, which pins each change to a narrow
    // window.
    struct Checkpoint {
        double at;
        bool eventSent, playUi, endObjectsSwitched, completePanel;
    };
    const Checkpoint timeline[] = {
        {0.45, false, true, false, false},
        {0.55, true, false, false, false},
        {1.45, true, false, false, false},
        {1.55, true, false, true, false},
        {3.95, true, false, true, false},
        {4.02, true, false, true, true},
    };
    for (const Checkpoint& c : timeline) {
        // runGameTime takes a duration, so the time already passed is subtracted. Going from the
        // 0.45 row to the 0.55 row runs about 0.1 s, and rounding to whole frames does not add up
        // from row to row.
        world.runGameTime(start + c.at - world->time().time);
        SCOPED_TRACE(c.at);
        EXPECT_EQ(eventAt >= 0, c.eventSent);
        EXPECT_EQ(world.active(world.ui().PlayUI), c.playUi);
        EXPECT_EQ(shown->activeSelf(), c.endObjectsSwitched);
        EXPECT_EQ(hidden->activeSelf(), !c.endObjectsSwitched);
        // This object starts inactive and is in the show list as well as the hide list. After the
        // switch at 1.5 s it must still be off, so hiding has to win over showing.
        EXPECT_FALSE(both->activeSelf()) << "in both lists ends off";
        EXPECT_EQ(world.active(world.ui().LevelComplete), c.completePanel);
    }
    // The delay can only end on a frame, so the event may come up to one frame of 1/60 s late.
    EXPECT_NEAR(eventAt - start, 0.5, 1.0 / 60 + 1e-9);
    EXPECT_EQ(world.game.audio().playCount("LevelWin"), 1);
    EXPECT_FLOAT_EQ(musicVolume(), 0.1f);
}

// The second start falls inside the first run and the third comes after it has finished. Neither
// may pay the reward again: one run adds 200 coins, and a repeated one would show as 400 or more.
TEST_F(CompletionSequence, RunsOnceHoweverOftenItIsStarted) {
    LevelManager& level = world.startLevel([](LevelManager& l) { l.levelCOmpleteDelay = 1; });
    world.gameManager().UpdateCoins(0);
    const int coins = world.gameManager().totalCoins;
    level.startRoutine(level.LevelCOmpleteDelay());
    world.runGameTime(0.5);
    level.startRoutine(level.LevelCOmpleteDelay());
    world.runGameTime(3);
    level.startRoutine(level.LevelCOmpleteDelay());
    world.runGameTime(3);
    EXPECT_EQ(world.gameManager().totalCoins, coins + 200);
    EXPECT_EQ(world.game.audio().playCount("LevelWin"), 1);
}

// The half-second countdown runs out during the first second. The assertion on the fail panel
// makes sure the level really has failed, since otherwise the later checks would not be about a
// failed level.
TEST_F(CompletionSequence, DoesNotRunAfterTheTimerFailedTheLevel) {
    LevelManager& level = world.startLevel([](LevelManager& l) { l.levelTime = 0.5f; });
    world.runGameTime(1);
    ASSERT_TRUE(world.active(world.ui().FailPanel));
    level.startRoutine(level.LevelCOmpleteDelay());
    world.runGameTime(2);
    EXPECT_FALSE(world.active(world.ui().LevelComplete));
    EXPECT_EQ(world.game.audio().playCount("LevelWin"), 0);
}

// The pose name goes to the level as it is, danceSpot decides whether the level gets a spot at
// all, and playing is the state expected afterwards. An empty playing means that no state starts.
struct DanceCase {
    const char* poseName;
    bool danceSpot;
    const char* playing;
};

class CompletionDance : public CompletionSequence, public ::testing::WithParamInterface<DanceCase> {};

TEST_P(CompletionDance, PosesOrDancesAtTheSpot) {
    const DanceCase& c = GetParam();
    SceneObject* player = object("Player");
    Animator* animator = animated(player, {"Victory", "Chicken Dance"});
    // The animator starts switched off, so finding it enabled later shows that the completion
    // switched it on.
    animator->setEnabled(false);
    SceneObject* friendObject = object("Friend");
    Animator* friendAnimator = animated(friendObject, {"Clap"});
    SceneObject* spot = object("DanceSpot");
    spot->transform().setPosition({2, 0, 1});
    spot->transform().setEulerAngles({0, 90, 0});
    LevelManager& level = world.startLevel([&](LevelManager& l) {
        l.Player = player;
        // The spot object exists in every case; only the reference handed to the level differs.
        // Without it the player must not end up there.
        l.PlayerPosForAnimation = c.danceSpot ? spot : nullptr;
        l.CompletePosAnimationName = c.poseName;
        l.OtherCharacter = friendObject;
        l.OtherCharacterAnimationName = "Clap";
    });
    level.startRoutine(level.LevelCOmpleteDelay());
    world.runGameTime(0.2);
    EXPECT_EQ(friendAnimator->currentState(), "Clap");
    EXPECT_EQ(animator->currentState(), c.playing);
    // Tests the first character of the expected name. It is the terminating zero for "", so with
    // nothing to play the animator has to stay disabled.
    EXPECT_EQ(animator->enabled(), *c.playing != 0);
    // Compares two truth values, so it checks both directions: with a spot the player stands on
    // it, and without one the player must be somewhere else.
    EXPECT_EQ(glm::distance(player->transform().position(), glm::vec3(2, 0, 1)) < 1e-5f, c.danceSpot);
    if (c.danceSpot) {
        EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3);
    }
}

// Covers the four combinations of pose name and spot. A spot leads to the dance whether or not a
// pose is named; a pose plays only without a spot; with neither, nothing plays.
INSTANTIATE_TEST_SUITE_P(Cases, CompletionDance,
                         ::testing::Values(DanceCase{"Victory", false, "Victory"},
                                           DanceCase{"Victory", true, "Chicken Dance"}, // the dance replaces the pose
                                           DanceCase{"", true, "Chicken Dance"}, DanceCase{"", false, ""}));

// The body solver goes off only when the level asks for it and is not a squat level. In a squat
// level it stays on even though switchOff is set, as the last row of the cases shows.
struct SolverCase {
    bool squatLevel, switchOff, solverOnAfter;
};

class CompletionSolver : public CompletionSequence, public ::testing::WithParamInterface<SolverCase> {};

TEST_P(CompletionSolver, HandsTheBodyToTheAnimationUnlessTheLevelKeepsIt) {
    SceneObject* player = object("Player");
    auto* solver = player->addComponent<FullBodyIK>();
    LevelManager& level = world.startLevel([&](LevelManager& l) {
        l.Player = player;
        l.isSquatLevel = GetParam().squatLevel;
        l.isDisbaleIk = GetParam().switchOff;
    });
    level.startRoutine(level.LevelCOmpleteDelay());
    world.runGameTime(0.2);
    EXPECT_EQ(solver->enabled(), GetParam().solverOnAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompletionSolver,
                         ::testing::Values(SolverCase{false, true, false}, SolverCase{false, false, true},
                                           SolverCase{true, true, true}));

// ---- squats ------------------------------------------------------------------------

TEST_F(CompletionSequence, SquatsCountOnlyWhenReArmed) {
    // Each counted squat uses up the arming, and CheckSquatBool arms the counter again. AddSquat
    // without it leaves the number and the bar as they were.
    LevelManager& level = world.startLevel([](LevelManager& l) {
        l.isSquatLevel = true;
        l.totalSquats = 3;
    });
    Text& display = *world.ui().SquatDisplay;
    Image& bar = *world.ui().levelProgressBar;
    EXPECT_TRUE(display.sceneObject().activeInHierarchy());
    EXPECT_EQ(display.text, "0 / 3");

    struct Step {
        bool reArm;
        const char* shown;
        float fill;
    };
    // The second row skips the re-arming, so it repeats "1 / 3" and a third of the bar. Four calls
    // of AddSquat thus give three squats, and the last one ends the level.
    const Step steps[] = {
        {true, "1 / 3", 1.f / 3}, {false, "1 / 3", 1.f / 3}, {true, "2 / 3", 2.f / 3}, {true, "3 / 3", 1.f}};
    for (const Step& s : steps) {
        if (s.reArm) level.CheckSquatBool();
        level.AddSquat();
        world.runGameTime(0.3);
        SCOPED_TRACE(s.shown);
        EXPECT_EQ(display.text, s.shown);
        EXPECT_NEAR(bar.fillAmount, s.fill, 1e-4);
    }
    EXPECT_TRUE(level.isLevelEnded) << "the third squat starts the sequence";
    // The counter is armed first, so the refused squat can only be due to the ended level and not
    // to a missing re-arm.
    level.CheckSquatBool();
    level.AddSquat();
    EXPECT_EQ(level.currentSquats, 3) << "nothing counts once the level has ended";
}

TEST_F(CompletionSequence, SquatsOutsideASquatLevelCountNothing) {
    // A total is set but isSquatLevel is not. The total alone must neither let squats count nor
    // bring up the display.
    LevelManager& level = world.startLevel([](LevelManager& l) { l.totalSquats = 3; });
    level.AddSquat();
    EXPECT_EQ(level.currentSquats, 0);
    EXPECT_FALSE(world.ui().SquatDisplay->sceneObject().activeInHierarchy());
}

// ---- float and ball -------------------------------------------------------------------

TEST_F(CompletionSequence, FloatCarriesPlayerAndCameraToTheirMarksInOneSecond) {
    SceneObject* cameraObject = object("Main Camera");
    // The level is never handed this object, so it has to find the camera in the scene; the tag
    // and the Camera component are what mark it out.
    cameraObject->setTag("MainCamera");
    cameraObject->addComponent<Camera>();
    cameraObject->transform().setPosition({0, 1, -10});
    SceneObject* player = object("Player");
    Animator* floater = animated(player, {"Floating"});
    SceneObject* floatMark = object("FloatMark");
    floatMark->transform().setPosition({0, 4, 0});
    SceneObject* cameraMark = object("CameraMark");
    cameraMark->transform().setPosition({0, 4, -6});
    LevelManager& level = world.startLevel([&](LevelManager& l) {
        l.Player = player;
        l.floatingPos = floatMark;
        l.cameraPos = cameraMark;
    });
    level.ApplyForceAndFloat();
    EXPECT_EQ(player->transform().position(), glm::vec3(0)) << "the first frame uses t = 0";
    world.runGameTime(0.5);
    // Half of the second has passed: the player is half way from 0 to 4, and the camera half way
    // from -10 to -6. One frame moves either by about 4/60 = 0.07, which the tolerance of 0.1
    // allows for.
    EXPECT_NEAR(player->transform().position().y, 2, 0.1);
    EXPECT_NEAR(cameraObject->transform().position().z, -8, 0.1);
    // Brings the total to 1.05 s, a few frames past the end. The exact comparisons below then
    // require the movement to finish on the marks themselves and not one step short.
    world.runGameTime(0.55);
    EXPECT_EQ(player->transform().position(), glm::vec3(0, 4, 0));
    EXPECT_EQ(floater->currentState(), "Floating");
    EXPECT_EQ(cameraObject->transform().position(), glm::vec3(0, 4, -6));
}

// Only the player is set, with no mark for player or camera. The call has to leave the player in
// place, and 1.5 s is longer than a whole float would take.
TEST_F(CompletionSequence, FloatWithoutItsMarksDoesNothing) {
    SceneObject* player = object("Player");
    player->transform().setPosition({1, 1, 1});
    LevelManager& level = world.startLevel([&](LevelManager& l) { l.Player = player; });
    level.ApplyForceAndFloat();
    world.runGameTime(1.5);
    EXPECT_EQ(player->transform().position(), glm::vec3(1, 1, 1));
}

TEST_F(CompletionSequence, BallArcsOverTheLineAndLandsOnTheMarkAfterPointEightSeconds) {
    SceneObject* hand = object("Hand");
    hand->transform().setPosition({0, 1, 0});
    SceneObject* ball = object("Ball");
    // The ball takes the hand's place, because its own local position is kept and is zero. The
    // throw therefore starts at (0, 1, 0).
    ball->transform().setParent(&hand->transform(), false);
    SceneObject* hoop = object("Hoop");
    hoop->transform().setPosition({4, 1, 0});
    LevelManager& level = world.startLevel([&](LevelManager& l) {
        l.isBasketBallLevel = true;
        l.DelaybasketBall = 0.5f;
        l.basketBall = ball;
        l.floatingPos = hoop;
    });
    level.CompleteBasketBallLevel();
    world.runGameTime(0.5);
    EXPECT_EQ(ball->transform().position(), glm::vec3(0, 1, 0)) << "waits its delay";
    float highest = 0;
    int frames = 0;
    // The limit of 120 frames, or 2 s, ends the loop if the ball never gets there; the check on
    // the flight time then fails instead of the test hanging.
    while (ball->transform().position() != glm::vec3(4, 1, 0) && frames < 120) {
        world->step();
        ++frames;
        glm::vec3 p = ball->transform().position();
        // Hand and hoop are both at height 1, so the line between them is level and y - 1 is the
        // height above it.
        highest = std::max(highest, p.y - 1);
        // The flight takes about 48 frames for 4 units, some 0.08 per frame, so at most one frame
        // falls in this window around the middle. The check on the highest point below does not
        // depend on hitting it.
        if (std::abs(p.x - 2) < 0.01f) {
            EXPECT_NEAR(p.y, 1 + 2.5, 1e-3) << "2.5 above the line at mid-flight";
        }
    }
    EXPECT_NEAR(frames / 60.0, 0.8, 2.0 / 60) << "arrives after 0.8 s";
    EXPECT_NEAR(highest, 2.5, 1e-3);
    EXPECT_EQ(ball->transform().parent(), nullptr) << "the ball leaves the hand";
    EXPECT_EQ(world.game.audio().playCount("LevelWin"), 1) << "the win effects come with the ball";
    auto* body = ball->getComponent<Rigidbody>();
    ASSERT_TRUE(body) << "given a rigid body for the flight";
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    // 20 frames are a third of a second. A free fall from height 1 covers about 0.5 * 9.81 *
    // 0.333² = 0.55 in that time, which leaves the ball near 0.45 and under the limit.
    world->runFrames(20);
    EXPECT_LT(ball->transform().position().y, 0.6f) << "it drops from its mark";
}

} // namespace
} // namespace limber
