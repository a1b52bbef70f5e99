/*
 * Follows a level's countdown from its start to the moment it runs out or is stopped. The tests
 * start a level with a chosen time, step the world and read the clock's text, its pulsing scale,
 * the warning sound, the panels and the reported failures. Completing the level, opening the
 * settings or losing the connection must each hold the countdown, and running out must fail the
 * level a single time. The roof level's timed opening, with its change between animation and
 * handles, is covered here as well.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

class LevelCountdown : public ::testing::Test {
protected:
    std::string shown() { return world.ui().leveltimeText->text; }
    glm::vec3 timerScale() { return world.ui().leveltimeText->transform().localScale(); }
    // A looping warning sound on the level object.
    void addWarning(LevelManager& level) {
        auto* source = level.sceneObject().addComponent<AudioSource>();
        source->setClip(world->assets().get<AudioClip>("LevelLose"));
        // A looping sound does not end by itself, so when a test later finds it silent, something
        // has stopped it.
        source->setLoop(true);
        level.warningAudio = source;
    }
    // Counts the failures reported to the app services. A panel that is already open looks the
    // same after a second failure, but this number would grow.
    int failures() {
        const auto& events = world.appServices.events();
        return static_cast<int>(std::count(events.begin(), events.end(), "_Level_Fail 01"));
    }
    test::LevelWorld world;
};

TEST_F(LevelCountdown, CountsDownWarnsAtTenSecondsAndFailsTheFrameAfterZero) {
    LevelManager& level = world.startLevel([&](LevelManager& l) {
        l.levelTime = 12;
        addWarning(l);
    });
    world.runGameTime(0.95);
    // About 11.05 s are left and the clock reads 11, so the seconds are not rounded up.
    EXPECT_EQ(shown(), "00:11");
    world.runGameTime(0.95);
    EXPECT_FALSE(level.isWarningPlaying) << "10.08 s left";
    EXPECT_EQ(timerScale(), glm::vec3(1));
    // Takes the time left from just above 10 s to just below it, which is where the warning and
    // the pulse begin.
    world.runGameTime(0.1);
    EXPECT_TRUE(level.isWarningPlaying);
    EXPECT_TRUE(level.warningAudio->isPlaying());
    world.runGameTime(0.25);
    EXPECT_GT(timerScale().x, 1.f) << "the countdown pulses";
    EXPECT_LT(timerScale().x, 1.1f);

    while (level.levelTime > 0) world->step();
    EXPECT_EQ(shown(), "00:00");
    EXPECT_FALSE(world.active(world.ui().FailPanel)) << "the frame that reaches 0 still shows 00:00";
    EXPECT_EQ(failures(), 0);
    // Failing takes one more frame after the time has reached zero, so the player gets to see
    // 00:00 before the panel covers the level.
    world->step();
    EXPECT_TRUE(world.active(world.ui().FailPanel));
    EXPECT_FALSE(world.active(world.ui().PlayUI));
    EXPECT_TRUE(level.isLevelEnded);
    EXPECT_EQ(timerScale(), glm::vec3(1)) << "failing stops the pulse";
    EXPECT_FALSE(level.warningAudio->isPlaying());
    world.runGameTime(3);
    EXPECT_EQ(failures(), 1) << "a level fails once";
}

TEST_F(LevelCountdown, SettingsScreenFreezesTheCountdown) {
    LevelManager& level = world.startLevel([](LevelManager& l) { l.levelTime = 40; });
    while (level.levelTime > 30) world->step();
    world.ui().OnClickSettingBtn();
    const std::string frozen = shown();
    const float left = level.levelTime;
    world->runFor(5); // unscaled: the settings screen leaves real time running
    EXPECT_EQ(shown(), frozen);
    // Compared exactly: not a single frame may take time off while the settings are open. After
    // closing them, two seconds of play must cost two seconds again.
    EXPECT_EQ(level.levelTime, left);
    world.ui().OnCloseSettingBtn();
    world.runGameTime(2);
    EXPECT_NEAR(level.levelTime, left - 2, 0.05);
}

TEST_F(LevelCountdown, CompletionAtEightSecondsStopsPulseAndWarningAndNeverFails) {
    LevelManager& level = world.startLevel([&](LevelManager& l) {
        l.levelTime = 12;
        addWarning(l);
    });
    while (level.levelTime > 8) world->step();
    ASSERT_TRUE(level.warningAudio->isPlaying());
    world.runGameTime(0.2);
    // The pulse has to be under way here, or finding scale 1 after the completion would say
    // nothing about a reset.
    ASSERT_NE(timerScale(), glm::vec3(1));
    level.startRoutine(level.LevelCOmpleteDelay());
    EXPECT_FALSE(level.isTimerRunning);
    EXPECT_EQ(timerScale(), glm::vec3(1));
    EXPECT_FALSE(level.warningAudio->isPlaying());
    const std::string stopped = shown();
    world.runGameTime(1);
    EXPECT_EQ(timerScale(), glm::vec3(1)) << "the pulse was killed, not left to finish";
    // Less than 8 s were left, so a countdown that was still running would have reached zero and
    // failed the level within this time.
    world.runGameTime(15);
    EXPECT_EQ(shown(), stopped);
    EXPECT_EQ(failures(), 0);
    EXPECT_TRUE(world.active(world.ui().LevelComplete));
    EXPECT_FALSE(world.active(world.ui().FailPanel));
}

TEST_F(LevelCountdown, StartingTheRunningTimerAgainChangesNothing) {
    LevelManager& level = world.startLevel([](LevelManager& l) { l.levelTime = 20; });
    // Keeps the handle of the countdown that the level started itself. It must still be running at
    // the end, so the extra calls may not replace it with a new one.
    const RoutineHandle first = level.Timecorotine;
    level.StartTimer();
    level.StartTimer();
    world.runGameTime(2);
    EXPECT_TRUE(first.running());
    // With three countdowns each taking its share, 2 s of play would cost 6 s and leave 14.
    EXPECT_NEAR(level.levelTime, 18, 0.05) << "one countdown, not three";
}

TEST_F(LevelCountdown, NoTimeAtAllFailsAtOnce) {
    // With nothing to count, the level must fail on the first step instead of waiting for a time
    // to run down.
    LevelManager& level = world.startLevel([](LevelManager& l) { l.levelTime = 0; });
    world->step();
    EXPECT_TRUE(level.isLevelEnded);
    EXPECT_TRUE(world.active(world.ui().FailPanel));
    EXPECT_EQ(failures(), 1);
}

TEST_F(LevelCountdown, CompletedInterfaceStopsTheCountdownWithoutFailure) {
    LevelManager& level = world.startLevel([](LevelManager& l) { l.levelTime = 1; });
    world.ui().OnLevelComplete(); // the level screen's completion ends the level for the countdown
    world.runGameTime(3);
    EXPECT_FALSE(level.isTimerRunning);
    // Hardly any of the single second may be used up, so the countdown has to stop at once and not
    // merely skip the failure at zero.
    EXPECT_GT(level.levelTime, 0.9f);
    EXPECT_EQ(failures(), 0);
}

TEST_F(LevelCountdown, RoofLevelHidesHandlesForTheJumpAndGivesThemBack) {
    SceneObject* handles = world->createObject("Handles");
    // The handles start hidden and the animator starts disabled, so the checks right after the
    // start show that the level itself switched both on.
    handles->setActive(false);
    SceneObject* player = world->createObject("Player");
    auto* animator = player->addComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>("Jump", 1.f, false, std::vector<BoneTrack>{}, std::vector<AnimationEvent>{});
    animator->addState("Jump Over", clip);
    animator->setEnabled(false);
    auto* solver = player->addComponent<FullBodyIK>();
    world.startLevel([&](LevelManager& l) {
        l.isRoofLevel = true;
        l.animatorTime = 2;
        l.MoveObjects = handles;
        l.Player = player;
    });
    EXPECT_TRUE(handles->activeSelf());
    EXPECT_TRUE(animator->enabled()) << "the opening animation runs";
    EXPECT_FALSE(solver->enabled());
    // The waits stop 0.05 s before and after each change: 1.45 and 1.55 s around the hiding, then
    // 2.45 and 2.55 s around the return of the handles.
    world.runGameTime(1.45);
    EXPECT_TRUE(handles->activeSelf());
    EXPECT_EQ(animator->currentState(), "");
    world.runGameTime(0.1);
    EXPECT_FALSE(handles->activeSelf()) << "hidden at 1.5 s";
    EXPECT_EQ(animator->currentState(), "Jump Over");
    world.runGameTime(0.9);
    EXPECT_FALSE(handles->activeSelf());
    EXPECT_TRUE(animator->enabled());
    world.runGameTime(0.1);
    EXPECT_TRUE(handles->activeSelf()) << "back at 2.5 s";
    EXPECT_FALSE(animator->enabled()) << "the handles drive the body from now on";
    EXPECT_TRUE(solver->enabled());
}

// The level is held only if the remote setting insists on a connection and the device has none.
// Either condition alone lets it run.
struct NetworkCase {
    bool remoteInsistsOnline, deviceReachable, held;
};

class LevelNetworkCheck : public LevelCountdown, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(LevelNetworkCheck, AnOfflineDeviceHoldsTheLevelWhenTheGameInsistsOnAConnection) {
    world.remote().isOnline = GetParam().remoteInsistsOnline;
    world.game.device().setReachability(GetParam().deviceReachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                                   : NetworkReachability::NotReachable);
    LevelManager& level = world.startLevel([](LevelManager& l) { l.levelTime = 30; });
    // Runs on real time. In the held case the time scale is 0 and game time stands still, so
    // waiting for game time would get nowhere.
    world->runFor(2);
    EXPECT_EQ(world->time().timeScale == 0, GetParam().held);
    EXPECT_EQ(level.levelTime > 29.9f, GetParam().held) << "the countdown waits with the game";
    // Once the device is reachable again, the game must resume by itself within a second. In the
    // cases that were never held, the scale simply stays at 1.
    world.game.device().setReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    world->runFor(1);
    EXPECT_EQ(world->time().timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelNetworkCheck,
                         ::testing::Values(NetworkCase{true, false, true}, NetworkCase{true, true, false},
                                           NetworkCase{false, false, false}));

} // namespace
} // namespace limber
