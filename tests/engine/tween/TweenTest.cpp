/*
 * Checks the easing curves by themselves, then runs move, scale and fill tweens in a test world
 * and looks at the targets after a known number of frames. The expected values rest on 60 frames a
 * second: 30 frames make half a second. A tween is followed through the handle its creation
 * returns, through its target with killTweensOf, or through the system's active count, which shows
 * that ended tweens are really gone. Completion callbacks write to locals of the test, so a
 * missing or an extra call shows up as a flag or a count.
 */
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

TEST(Ease, KnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The expected values follow from the usual power curves: OutQuad at 0.25 is 1 - 0.75² =
    // 0.4375, InOutQuad at 0.75 is 1 - 2 · 0.25² = 0.875, and InOutCubic at 0.25 is 4 · 0.25³ =
    // 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},     {Ease::OutQuad, 0.5f, 0.75f},    {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
    };
    for (const auto& c : cases) EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f) << int(c.ease) << " at " << c.t;
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}) {
        EXPECT_FLOAT_EQ(evaluateEase(e, 0.f), 0.f);
        EXPECT_FLOAT_EQ(evaluateEase(e, 1.f), 1.f);
        EXPECT_FLOAT_EQ(evaluateEase(e, 2.f), 1.f) << "clamped";
    }
    EXPECT_EQ(defaultEase, Ease::OutQuad);
}

// Each member is initialised from one declared above it, so the order matters. It also makes the
// world the last to be destroyed, after the references into it.
class Tweening : public ::testing::Test {
protected:
    test::TestWorld world;
    Runtime& rt = world.runtime();
    SceneObject* thing = rt.createObject("Thing");
    Transform& t = thing->transform();
};

TEST_F(Tweening, MovesAlongTheEaseAndEndsExactly) {
    bool done = false;
    Tweens::moveTo(t, {6, 0, 0}, 0.5).onComplete([&] {
        done = true;
        EXPECT_EQ(t.position(), glm::vec3(6, 0, 0)) << "the end value is set before the callback";
    });
    world->runFrames(15); // half way, default ease out-quad
    EXPECT_NEAR(t.position().x, 6 * 0.75f, 1e-3f);
    // 29 of the 30 frames have run here, so a completion that comes one frame early is caught as
    // well as a late one.
    world->runFrames(14);
    EXPECT_FALSE(done);
    world->runFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.position(), glm::vec3(6, 0, 0));
    EXPECT_EQ(TweenSystem::of(rt).activeCount(), 0);
}

TEST_F(Tweening, ScaleAndFillWithChosenEases) {
    SceneObject* bar = rt.createObject("Bar");
    auto* image = bar->addComponent<Image>();
    image->fillAmount = 0.f;
    Tweens::fillTo(*image, 0.8f, 1.0).setEase(Ease::OutCubic);
    Tweens::scaleTo(t, 3.f, 1.0).setEase(Ease::InOutQuad);
    world->runFrames(30);
    // Both are half way through one second: OutCubic gives 0.875 of 0.8, which is 0.7, and
    // InOutQuad gives half of the way from 1 to 3, which is 2.
    EXPECT_NEAR(image->fillAmount, 0.8f * 0.875f, 1e-3f);
    EXPECT_NEAR(t.localScale().y, 1.f + 2.f * 0.5f, 1e-3f);
    world->runFrames(30);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.8f);
    EXPECT_EQ(t.localScale(), glm::vec3(3.f));
}

TEST_F(Tweening, EndlessYoyoGoesBackAndForth) {
    bool done = false;
    Tween pulse = Tweens::scaleTo(t, 1.1f, 0.5).setLoops(-1, LoopType::Yoyo).setEase(Ease::Linear).onComplete([&] { done = true; });
    // One play lasts 30 frames, so the checks fall on the top, half way down, the start again and
    // half way up the third play.
    world->runFrames(30);
    EXPECT_NEAR(t.localScale().x, 1.1f, 1e-4f);
    world->runFrames(15);
    EXPECT_NEAR(t.localScale().x, 1.05f, 1e-4f);
    world->runFrames(15);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f);
    world->runFrames(15);
    EXPECT_NEAR(t.localScale().x, 1.05f, 1e-4f);
    world->runFor(10);
    EXPECT_TRUE(pulse.isActive());
    EXPECT_FALSE(done);
}

TEST_F(Tweening, FinitePlaysEndWhereTheLastPlayEnds) {
    // An even number of yoyo plays ends at the start value, so the thing is back at 0 and the next
    // tween begins there too.
    Tweens::moveTo(t, {1, 0, 0}, 0.25).setLoops(2, LoopType::Yoyo);
    world->runFor(1);
    EXPECT_EQ(t.position(), glm::vec3(0, 0, 0)) << "there and back";
    Tweens::moveTo(t, {1, 0, 0}, 0.25).setLoops(3, LoopType::Restart).setEase(Ease::Linear);
    // 20 frames are 0.333 s; less the first play of 0.25 s, that leaves 0.083 s, a third of the
    // second play.
    world->runFrames(20); // a third into the second play
    EXPECT_NEAR(t.position().x, 1.f / 3.f, 1e-3f);
    world->runFor(1);
    EXPECT_EQ(t.position(), glm::vec3(1, 0, 0));
}

TEST_F(Tweening, ADelayWaitsAndReadsTheStartWhenItStarts) {
    Tweens::moveTo(t, {0, 4, 0}, 0.5).setDelay(0.2).setEase(Ease::Linear);
    world->runFrames(6);
    EXPECT_EQ(t.position(), glm::vec3(0, 0, 0));
    t.setPosition({0, 2, 0}); // moved while waiting
    world->runFrames(6); // 0.2 s: starts, no time into the play yet
    EXPECT_NEAR(t.position().y, 2.f, 1e-4f);
    // Another 0.25 s is half of the play from 2 to 4, giving 3. A start value read when the tween
    // was created, 0, would give 2 instead.
    world->runFrames(15);
    EXPECT_NEAR(t.position().y, 3.f, 1e-3f) << "half way from where it was when it started";
}

TEST_F(Tweening, KillStopsWithoutCompleting) {
    SceneObject* other = rt.createObject("Other");
    int completions = 0;
    Tweens::moveTo(t, {10, 0, 0}, 1).onComplete([&] { ++completions; });
    Tweens::scaleTo(t, 2.f, 1).onComplete([&] { ++completions; });
    Tweens::moveTo(other->transform(), {5, 0, 0}, 1);
    world->runFrames(30);
    glm::vec3 half = t.position();
    // The return value counts the tweens stopped: the move and the scale on this transform, but
    // not the one on the other object.
    EXPECT_EQ(Tweens::killTweensOf(t), 2);
    world->runFor(2);
    EXPECT_EQ(t.position(), half);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other->transform().position(), glm::vec3(5, 0, 0)) << "other targets go on";

    Tween last = Tweens::scaleTo(t, 4.f, 1).onComplete([&] { ++completions; });
    world->runFrames(3);
    // Passing true jumps to the end value and runs the callback at once, although only 3 of 60
    // frames have played.
    last.kill(true);
    EXPECT_EQ(t.localScale(), glm::vec3(4.f));
    EXPECT_EQ(completions, 1) << "killing with completion";
    EXPECT_FALSE(last.isActive());
    last.setEase(Ease::Linear).setDelay(1).kill(); // a stale handle does nothing
}

TEST_F(Tweening, GameTimeStopsWithTheTimeScaleRealTimeDoesNot) {
    SceneObject* menu = rt.createObject("Menu");
    Tweens::moveTo(t, {1, 0, 0}, 0.5);
    Tweens::moveTo(menu->transform(), {1, 0, 0}, 0.5).setRealtime();
    // The scale is set after both tweens exist, so it is read while they run and not fixed at
    // creation.
    rt.setTimeScale(0);
    world->runFor(1);
    EXPECT_EQ(t.position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(menu->transform().position(), glm::vec3(1, 0, 0));
    rt.setTimeScale(1);
    // Game time did not advance during the pause, so the whole 0.5 s play is still to come and 0.6
    // s covers it.
    world->runFor(0.6);
    EXPECT_EQ(t.position(), glm::vec3(1, 0, 0));
}

TEST_F(Tweening, ADestroyedTargetEndsItsTweensSilently) {
    SceneObject* bar = rt.createObject("Bar");
    auto* image = bar->addComponent<Image>();
    int completions = 0;
    Tween move = Tweens::moveTo(t, {1, 0, 0}, 0.5).onComplete([&] { ++completions; });
    Tweens::fillTo(*image, 0.f, 0.5).setDelay(0.1).onComplete([&] { ++completions; });
    // After one frame the move is running while the fill still sits in its 0.1 s delay, so the
    // targets vanish under a tween in each state, one by the ordinary destroy and one by the
    // immediate one.
    world->step();
    rt.destroy(thing);
    rt.destroyImmediate(image);
    world->runFor(1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.isActive());
    EXPECT_EQ(TweenSystem::of(rt).activeCount(), 0);
    // The handle outlives its target, so even a kill that asks for completion has to cope with
    // nothing left to write to.
    move.kill(true);
}

TEST_F(Tweening, RestartedEveryFrameItStillArrives) {
    // The way a progress bar is driven: kill and tween again each frame.
    SceneObject* bar = rt.createObject("Bar");
    auto* image = bar->addComponent<Image>();
    image->fillAmount = 0.f;
    // Each new tween starts from the current fill and gets one frame, 1/9 of its 0.15 s. OutCubic
    // then covers 1 - (8/9)³, about 0.30 of the remaining gap, so the gap shrinks to about 0.70 of
    // itself per frame and is below 0.001 after some 20 frames.
    for (int i = 0; i < 120; ++i) {
        Tweens::killTweensOf(*image);
        Tweens::fillTo(*image, 1.f, 0.15).setEase(Ease::OutCubic);
        world->step();
    }
    EXPECT_NEAR(image->fillAmount, 1.f, 1e-3f);
    EXPECT_EQ(TweenSystem::of(rt).activeCount(), 1);
}

TEST_F(Tweening, ACompletionMayStartTheNextTween) {
    // The callback runs inside the system's step, so a tween is added while the tweens are being
    // worked through.
    Tweens::moveTo(t, {1, 0, 0}, 0.1).onComplete([this] {
        Tweens::moveTo(t, {1, 1, 0}, 0.1).setEase(Ease::Linear);
    });
    world->runFrames(6);
    EXPECT_EQ(t.position(), glm::vec3(1, 0, 0)) << "the new tween waits for the next step";
    world->runFrames(3);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-3f);
    world->runFrames(3);
    EXPECT_EQ(t.position(), glm::vec3(1, 1, 0));
}

TEST_F(Tweening, ZeroDurationSetsAtTheFirstStep) {
    int completions = 0;
    Tweens::scaleTo(t, 0.5f, 0).onComplete([&] { ++completions; });
    // A negative duration is treated like zero: the end value is set in the first step.
    Tweens::moveTo(t, {2, 0, 0}, -1);
    world->step();
    EXPECT_EQ(t.localScale(), glm::vec3(0.5f));
    EXPECT_EQ(t.position(), glm::vec3(2, 0, 0));
    EXPECT_EQ(completions, 1);
    // With no length and no last play, a step that tried to use up its time would never return;
    // one play per step keeps it finite.
    Tween spin = Tweens::scaleTo(t, 1.f, 0).setLoops(-1, LoopType::Yoyo);
    world->runFrames(3); // endless zero-length plays take one step each
    EXPECT_TRUE(spin.isActive());
}

} // namespace
} // namespace limber
