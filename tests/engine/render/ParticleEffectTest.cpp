/*
 * Runs a particle effect through a world's clock and checks how many particles are out, how long
 * they live and when the effect counts as playing. Tests set the public fields, call play and then
 * advance the world by seconds or single steps. Emission and life are separate: the effect plays
 * on until the last particle is gone, even after emission has ended.
 */
#include "engine/render/ParticleEffect.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    // The object is inactive while the component is added, so playOnEnable and seed are in place
    // when it is switched on; otherwise enabling would run with the defaults.
    ParticleEffect* make(bool playOnEnable = false) {
        SceneObject* o = world->createObject("Confetti");
        o->setActive(false);
        auto* p = o->addComponent<ParticleEffect>();
        p->playOnEnable = playOnEnable;
        p->seed = 7;
        o->setActive(true);
        return p;
    }
    test::TestWorld world;
};

TEST_F(ParticleTest, BurstLivesItsLifetimeThenTheEffectEnds) {
    ParticleEffect* p = make();
    p->burst = 40;
    p->lifetime = 0.5f;
    p->lifetimeSpread = 0.f;
    p->duration = 0.3f;
    EXPECT_FALSE(p->isPlaying());
    p->play();
    EXPECT_EQ(p->particles().size(), 40u);
    // At 0.4 s emission, 0.3 s long, is over but the particles have 0.1 s left. At 0.6 s all are
    // past their 0.5 s, as the spread is 0.
    world->runFor(0.4);
    EXPECT_EQ(p->particles().size(), 40u);
    EXPECT_TRUE(p->isPlaying());
    world->runFor(0.2);
    EXPECT_TRUE(p->particles().empty());
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, PlayOnEnableBurstsWhenSwitchedOn) {
    ParticleEffect* p = make(true);
    EXPECT_EQ(static_cast<int>(p->particles().size()), p->burst);
}

TEST_F(ParticleTest, NeverMoreThanMaxParticles) {
    ParticleEffect* p = make();
    p->burst = 500;
    p->maxParticles = 64;
    p->rate = 1000.f;
    p->loop = true;
    p->play();
    // The burst alone exceeds the limit and the rate keeps pressing on it, so the limit is checked
    // after each step.
    for (int i = 0; i < 30; ++i) {
        world->step();
        ASSERT_LE(p->particles().size(), 64u);
    }
}

TEST_F(ParticleTest, RateAndLoopKeepEmittingUntilStopped) {
    ParticleEffect* p = make();
    p->burst = 0;
    p->rate = 60.f;
    p->duration = 0.25f;
    p->loop = true;
    p->lifetime = 10.f;
    p->play();
    world->runFor(1.0);
    // Four loops of 0.25 s at 60 a second give 60, and none dies within its 10 s. The margin of 2
    // allows for step rounding.
    EXPECT_NEAR(static_cast<double>(p->particles().size()), 60.0, 2.0);
    p->stop();
    size_t n = p->particles().size();
    world->runFor(0.5);
    EXPECT_EQ(p->particles().size(), n) << "stopping ends emission; particles out live on";
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleTest, StandsStillWhileTimeIsStoppedUnlessUnscaled) {
    ParticleEffect* p = make();
    p->gravity = 0.f;
    p->drag = 0.f;
    p->play();
    // Copied by value, since the particle itself changes as time runs.
    glm::vec3 start = p->particles()[0].position;
    world->setTimeScale(0);
    world->runFor(0.5);
    EXPECT_EQ(p->particles()[0].position, start);
    p->useUnscaledTime = true;
    world->runFor(0.1);
    EXPECT_NE(p->particles()[0].position, start);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    // Both get seed 7 from make, so sharing one random source between effects would show here.
    ParticleEffect* a = make();
    ParticleEffect* b = make();
    a->play();
    b->play();
    ASSERT_EQ(a->particles().size(), b->particles().size());
    for (size_t i = 0; i < a->particles().size(); ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
}

TEST_F(ParticleTest, SwitchingOffClearsAndOddSettingsDoNotBreakIt) {
    ParticleEffect* p = make();
    p->colors.clear();
    p->lifetime = -1.f;
    p->spreadAngle = 720.f;
    p->direction = {0, 0, 0};
    p->play();
    EXPECT_FALSE(p->particles().empty());
    world->step();
    // The particles must be gone at once, with no further step.
    p->sceneObject().setActive(false);
    EXPECT_TRUE(p->particles().empty());
    EXPECT_FALSE(p->isPlaying());
}

} // namespace
} // namespace limber
