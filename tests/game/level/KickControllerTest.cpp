/*
 * Tests a kicked ball from the launch formula up to the level's end. The formula is checked on its
 * own against the exact parabola, and then a whole kick runs through the animation event, the
 * launch and the physics steps. The remaining tests report a goal or a miss directly to the
 * controller and watch the countdown, screens, music and log. There the first outcome reported
 * decides, and whatever is reported later must have no effect.
 */
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "game/level/KickController.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

#include <optional>

namespace limber {
namespace {

class Kick : public ::testing::Test {
protected:
    // A ball at the origin, a target, and a kicker whose "Kick" clip meets the ball at 0.2 s.
    void build(const glm::vec3& targetAt, float height = 2) {
        level = &world.startLevel();
        ball = world->createObject("Ball");
        ball->addComponent<SphereCollider>()->setRadius(0.11f);
        auto* rb = ball->addComponent<Rigidbody>();
        // A kinematic body is not pulled by gravity, so the ball rests at the origin until it is
        // launched. A refused launch can be recognised by the body still being kinematic.
        rb->setKinematic(true);
        target = world->createObject("GoalSpot");
        target->transform().setPosition(targetAt);
        SceneObject* player = world->createObject("Player");
        auto* animator = player->addComponent<Animator>();
        // The kick does not launch the ball by itself. The event at 0.2 s of the 0.6 s clip calls
        // OnKickMoment, so the launch comes when the foot meets the ball.
        animator->addState("Kick", std::make_shared<AnimationClip>("Kick", 0.6f, false, std::vector<BoneTrack>{},
                                                                   std::vector<AnimationEvent>{{0.2f, "OnKickMoment", "", {}}}));
        kick = player->addComponent<KickController>();
        kick->ballRb = rb;
        kick->playerAnimator = animator;
        kick->target = target;
        kick->height = height;
        kick->levelManager = level;
    }
    test::LevelWorld world;
    // These stay null until build() has run, so each test calls it before anything else.
    LevelManager* level = nullptr;
    SceneObject* ball = nullptr;
    SceneObject* target = nullptr;
    KickController* kick = nullptr;
};

// An arc exists only if gravity pulls down, the height is not negative, the target is not above
// the peak and the flight takes some time. A target exactly at the peak still counts: the fall
// then takes no time and the ball arrives at its highest point.
TEST(KickVelocity, RisesToTheHeightAndLandsOnTheTargetOrHasNoArc) {
    const float g = -9.81f;
    struct Case {
        const char* what;
        glm::vec3 start, end;
        float height, gravity;
        bool solvable;
    };
    const Case cases[] = {
        {"level ground", {0, 0, 0}, {6, 0, 0}, 2, g, true},
        {"target below", {0, 1, 0}, {0, -1, 4}, 1, g, true},
        {"target at the peak", {0, 0, 0}, {3, 2, 0}, 2, g, true},
        {"target above the peak", {0, 0, 0}, {3, 2.5f, 0}, 2, g, false},
        {"no rise, target above", {0, 0, 0}, {3, 1, 0}, 0, g, false},
        {"negative height", {0, 0, 0}, {3, -1, 0}, -1, g, false},
        {"no rise, no drop: no flight time", {0, 0, 0}, {3, 0, 0}, 0, g, false},
        {"no gravity", {0, 0, 0}, {6, 0, 0}, 2, 0, false},
        {"gravity upwards", {0, 0, 0}, {6, 0, 0}, 2, 9.81f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<glm::vec3> v = KickController::launchVelocity(c.start, c.end, c.height, c.gravity);
        ASSERT_EQ(v.has_value(), c.solvable);
        if (!v) continue;
        // Follow the exact parabola: the peak is `height` above the start, the fall ends on the target.
        const float rise = v->y / -g;
        // The rise lasts v.y / -g, the time gravity needs to use up the upward speed; the height
        // reached then must be the one asked for.
        EXPECT_NEAR(c.start.y + v->y * rise + 0.5f * g * rise * rise, c.start.y + c.height, 1e-4);
        // The drop from the peak to the target gives the time of the fall. For "target below" it
        // is 3 units: the root of 2 * 3 / 9.81, or 0.78 s, after a rise of 0.45 s.
        const float fall = std::sqrt(2 * (c.end.y - c.start.y - c.height) / g);
        const glm::vec3 landing = c.start + glm::vec3(v->x, 0, v->z) * (rise + fall);
        EXPECT_NEAR(landing.x, c.end.x, 1e-4);
        EXPECT_NEAR(landing.z, c.end.z, 1e-4);
    }
    // Worked by hand: v.y is the root of 2 * 9.81 * 2 = 6.26, rise and fall take 0.64 s each, and
    // 6 units in 1.28 s need v.x = 4.70.
    const glm::vec3 v = *KickController::launchVelocity({0, 0, 0}, {6, 0, 0}, 2, g);
    EXPECT_NEAR(v.x, 4.70, 0.01);
    EXPECT_NEAR(v.y, 6.26, 0.01);
    EXPECT_EQ(v.z, 0);
}

TEST_F(Kick, TheKickedBallPeaksAtTheHeightAndLandsOnTheTargetInThePhysicsWorld) {
    build({6, 0, 0});
    // The peak and the landing point below are computed for this gravity, so a world with another
    // one stops the test here.
    ASSERT_EQ(PhysicsWorld::of(world.runtime()).gravity(), glm::vec3(0, -9.81f, 0));
    kick->Kick();
    world->runFrames(2);
    EXPECT_EQ(ball->transform().position(), glm::vec3(0)) << "waits for the foot";
    float peak = 0;
    glm::vec3 last = ball->transform().position(), landing{0.f};
    // 240 frames are 4 s, well over the 0.2 s until the kick and the flight of about 1.28 s.
    for (int frame = 0; frame < 240; ++frame) {
        world->step();
        const glm::vec3 p = ball->transform().position();
        peak = std::max(peak, p.y);
        // Only a downward crossing counts. While the ball still waits at height 0, last.y > 0 is
        // false, so the start is not taken for the landing.
        if (kick->isKicked && last.y > 0 && p.y <= 0) {
            // If the ball goes from 0.06 above the ground to 0.04 below it, the crossing lies 0.06
            // / 0.10 = 0.6 of the way along that step.
            landing = last + (p - last) * (last.y / (last.y - p.y)); // where it crossed the ground between two steps
            break;
        }
        last = p;
    }
    EXPECT_TRUE(kick->isKicked);
    EXPECT_NEAR(peak, 2, 0.03);
    EXPECT_LT(glm::distance(landing, glm::vec3(6, 0, 0)), 0.05f) << landing.x << " " << landing.z;
    world->runFrames(30);
    kick->Kick();
    world->runFrames(1);
    // A restarted clip would be back near time 0, so a state time above 0.5 s shows that the
    // second call did not touch the animation.
    EXPECT_GT(kick->playerAnimator->stateTime(), 0.5f) << "no second kick after the launch";
}

TEST_F(Kick, ATargetOutOfReachLaunchesNothingAndSaysWhichBallAndTarget) {
    build({3, 5, 0});
    // Launches directly, without the clip. The target is 5 up and the arc peaks at 2, so no
    // velocity can reach it.
    kick->ShootBall();
    world->runFrames(30);
    EXPECT_FALSE(kick->isKicked);
    EXPECT_TRUE(ball->getComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(ball->transform().position(), glm::vec3(0));
    EXPECT_TRUE(world.log().containsSubstring("the ball \"Ball\" to the target \"GoalSpot\"; the ball is not launched"));
}

TEST_F(Kick, TheFirstOutcomeWinsAndAGoalOpensTheCompletePanelThreeSecondsLater) {
    build({6, 0, 0});
    kick->FootBallLevelComplete();
    kick->FootBallLevelFail();
    EXPECT_TRUE(world.log().contains("Level Complete", LogLevel::Info));
    EXPECT_EQ(world.game.audio().playCount("LevelWin"), 1);
    EXPECT_FLOAT_EQ(instanceOf<SoundManager>()->_BGAudioSource->volume(), 0.1f);
    // The two waits, 2.9 s and then 0.2 s more, enclose the moment 3 s after the goal at which the
    // panel opens.
    world.runGameTime(2.9);
    EXPECT_FALSE(world.active(world.ui().LevelComplete));
    world.runGameTime(0.2);
    EXPECT_TRUE(world.active(world.ui().LevelComplete));
    kick->FootBallLevelComplete();
    EXPECT_EQ(world.log().count("Level Complete"), 1);
}

TEST_F(Kick, AGoalInTheLastSecondsStopsTheCountdownAndTakesThePlayOverlayAway) {
    build({6, 0, 0});
    // The level is already running here; the new value takes effect because the countdown works on
    // this field itself.
    level->levelTime = 1;
    world->runFrames(2);
    ASSERT_TRUE(world.active(world.ui().PlayUI));
    kick->FootBallLevelComplete();
    EXPECT_FALSE(world.active(world.ui().PlayUI)) << "restart and skip are not live on a won level";
    // Long enough for both the second left on the clock and the 3 s until the panel, so a
    // countdown still running would have failed the level by now.
    world.runGameTime(3.1);
    EXPECT_FALSE(world.active(world.ui().FailPanel)) << "the countdown ran out after the goal";
    EXPECT_TRUE(world.active(world.ui().LevelComplete));
}

TEST_F(Kick, AGoalWithTheMusicSwitchedOffKeepsItOff) {
    build({6, 0, 0});
    // A goal normally turns the music down to 0.1. With the music off, that same step would make
    // it audible again, so the volume has to stay at 0.
    world.ui().OnMusicVolumeOff();
    kick->FootBallLevelComplete();
    EXPECT_FLOAT_EQ(instanceOf<SoundManager>()->_BGAudioSource->volume(), 0.f);
}

TEST_F(Kick, AMissStopsTheCountdownWithoutAScreenAndAGoalAfterItCountsNothing) {
    build({6, 0, 0});
    level->levelTime = 2;
    kick->FootBallLevelFail();
    kick->FootBallLevelComplete();
    // Outlasts the 2 s on the clock as well as the 3 s that a goal would need to open its panel,
    // so neither screen is merely late.
    world.runGameTime(6);
    EXPECT_FALSE(world.active(world.ui().FailPanel)) << "the scene decides what a miss shows";
    EXPECT_FALSE(world.active(world.ui().LevelComplete));
    EXPECT_EQ(world.log().count("Level Complete"), 0);
}

} // namespace
} // namespace limber
