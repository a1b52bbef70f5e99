/*
 * Checks how a Rigidbody moves under gravity, forces, drag, constraints and code that moves its
 * transform, and how the physics world steps and casts rays. Each test gets a fresh world, places
 * a few objects, plays frames and compares transforms and velocities with values worked out by
 * hand. Those values assume a fixed step of 1/60 s with one step in an ordinary frame, so a change
 * to the step length or the integration shows up here first.
 */
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace limber {
namespace {

using test::makeBall;
using test::makeBox;

// The runtime reference is taken from the world, which must therefore be declared first.
class Bodies : public ::testing::Test {
protected:
    test::TestWorld world;
    Runtime& rt = world.runtime();
};

TEST_F(Bodies, WorldComesWithEarthGravity) {
    EXPECT_EQ(PhysicsWorld::of(rt).gravity(), glm::vec3(0.f, -9.81f, 0.f));
    EXPECT_DOUBLE_EQ(PhysicsWorld::of(rt).fixedStep(), 1.0 / 60.0);
}

TEST_F(Bodies, BallDroppedOnAFloorLandsAtTheBallisticTimeAndStays) {
    makeBox(rt, "Floor", {0, -0.5f, 0}, {20, 1, 20}); // top face at y = 0
    SceneObject* ball = makeBall(rt, "Ball", {0, 5.5f, 0}, 0.5f);
    auto* recorder = ball->addComponent<test::ContactRecorder>();
    // Falls 5 m: t = sqrt(2 h / g).
    const double expected = std::sqrt(2.0 * 5.0 / 9.81);
    int frames = 0;
    // The limit of 300 frames ends the loop if no hit ever comes, and the assertion after it then
    // fails.
    while (recorder->hits.empty() && frames < 300) {
        rt.step();
        ++frames;
    }
    ASSERT_EQ(recorder->hits.size(), 1u);
    EXPECT_NEAR(frames / 60.0, expected, 2.0 / 60.0);
    EXPECT_EQ(recorder->hits[0].collider->sceneObject().name(), "Floor");
    EXPECT_EQ(recorder->hits[0].rigidbody, nullptr) << "the floor is static";
    EXPECT_GT(recorder->hits[0].normal.y, 0.9f) << "from the floor towards the ball";
    // Velocity of the other side minus one's own: 0 - (-9.9) = 9.9, as the ball lands at sqrt(2 *
    // 9.81 * 5) m/s.
    EXPECT_GT(recorder->hits[0].relativeVelocity.y, 9.0f) << "the floor rushes up at the ball at about g t";

    rt.runFor(3.0);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "resting on the floor";
    EXPECT_NEAR(ball->getComponent<Rigidbody>()->velocity().y, 0.f, 0.05f);
    EXPECT_EQ(recorder->hits.size(), 1u) << "one touch, one moment";
}

TEST_F(Bodies, TransformFollowsTheBodyWithoutLag) {
    SceneObject* ball = makeBall(rt, "Ball", {0, 10, 0});
    rt.runFrames(30);
    // After n steps of semi-implicit Euler: y = y0 - g dt^2 n (n + 1) / 2.
    const double dt = 1.0 / 60.0;
    // Comes to 8.733. The continuous formula g t^2 / 2 would give 8.774, far outside the
    // tolerance, and a transform one step behind would be about 0.08 too high.
    double y = 10.0 - 9.81 * dt * dt * 30 * 31 / 2;
    EXPECT_NEAR(ball->transform().position().y, y, 1e-3);
    EXPECT_NEAR(ball->getComponent<Rigidbody>()->velocity().y, -9.81 * 0.5, 1e-3);
}

TEST_F(Bodies, BodyWithoutGravityOrUnderTimeScaleZeroStaysPut) {
    SceneObject* floating = makeBall(rt, "Floating", {0, 3, 0});
    floating->getComponent<Rigidbody>()->setUseGravity(false);
    SceneObject* paused = makeBall(rt, "Paused", {5, 3, 0});
    // With no game time passing, no step runs and the position can be compared exactly. After the
    // next 30 frames the same ball has fallen about 1.27 m.
    rt.setTimeScale(0);
    rt.runFrames(10);
    EXPECT_EQ(paused->transform().position(), glm::vec3(5, 3, 0)) << "game time stands still";
    rt.setTimeScale(1);
    rt.runFrames(30);
    EXPECT_NEAR(floating->transform().position().y, 3.f, 1e-5f);
    EXPECT_LT(paused->transform().position().y, 2.f);
}

// Runs each way of setting a body moving on a mass of 2, which tells apart the modes that divide
// by mass from those that don't: an impulse of 6 gives 3 m/s, while a velocity change of 2 gives
// 2.
TEST_F(Bodies, VelocityImpulseAndForceMoveTheBody) {
    struct Case {
        const char* name;
        void (*apply)(Rigidbody&);
        glm::vec3 velocityAfterOneStep;
    };
    const Case cases[] = {
        {"velocity", [](Rigidbody& rb) { rb.setVelocity({3, 0, 0}); }, {3, 0, 0}},
        {"impulse on mass 2", [](Rigidbody& rb) { rb.addForce({6, 0, 0}, ForceMode::Impulse); }, {3, 0, 0}},
        {"velocity change", [](Rigidbody& rb) { rb.addForce({0, 0, 2}, ForceMode::VelocityChange); }, {0, 0, 2}},
        // A force of 120 N on 2 kg for one 1/60 s step adds 1 m/s.
        {"force", [](Rigidbody& rb) { rb.addForce({120, 0, 0}); }, {1, 0, 0}},
        {"acceleration", [](Rigidbody& rb) { rb.addForce({60, 0, 0}, ForceMode::Acceleration); }, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SceneObject* o = makeBall(rt, c.name, {0, 0, 0});
        auto* rb = o->getComponent<Rigidbody>();
        // Otherwise one step of gravity would add to the velocity being compared.
        rb->setUseGravity(false);
        rb->setMass(2);
        c.apply(*rb);
        rt.step();
        EXPECT_NEAR(glm::length(rb->velocity() - c.velocityAfterOneStep), 0.f, 1e-4f) << c.name;
        // Each case starts at the origin, so the ball must be gone before the next one appears
        // there.
        rt.destroyImmediate(o);
    }
}

TEST_F(Bodies, VelocitySetBeforeTheBodyIsBuiltOrWhileSwitchingOffKinematicIsKept) {
    // The kick: a kinematic ball made dynamic and launched in the same frame.
    SceneObject* ball = makeBall(rt, "Ball", {0, 0, 0}, 0.5f, true);
    rt.runFrames(5);
    auto* rb = ball->getComponent<Rigidbody>();
    rb->setKinematic(false);
    rb->setVelocity({4.70f, 6.26f, 0});
    // Readable at once, before a step has passed the new velocity through the simulation.
    EXPECT_EQ(rb->velocity(), glm::vec3(4.70f, 6.26f, 0));
    rt.step();
    // One step's travel, 0.0783 m: the launch takes effect in the very next step.
    EXPECT_NEAR(ball->transform().position().x, 4.70f / 60.f, 1e-4f);
    EXPECT_GT(ball->transform().position().y, 0.f);
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    makeBox(rt, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject* pusher = makeBox(rt, "Pusher", {-3, 1, 0}, {1, 2, 4});
    auto* pusherBody = pusher->addComponent<Rigidbody>();
    pusherBody->setKinematic(true);
    SceneObject* crate = makeBox(rt, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate->addComponent<Rigidbody>();
    // Lets the crate settle on the floor before it is pushed.
    rt.runFrames(30);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

    // The pusher's centre goes from -3 to -3 + 90 * 0.05 = 1.5. Its front starts at x = -2.5 and
    // the crate's near side is at -0.5, so they meet after about 40 frames.
    for (int i = 0; i < 90; ++i) {
        pusher->transform().translate({0.05f, 0, 0}); // 3 m/s
        rt.step();
        EXPECT_NEAR(pusher->transform().position().x, -3 + 0.05f * (i + 1), 1e-4f) << "kinematic bodies are never pushed back";
    }
    // The pusher's front face ended at x = 1.5; the crate went ahead of it, not through it.
    EXPECT_GT(crate->transform().position().x, 1.5f + 0.5f - 0.05f);
    EXPECT_NEAR(pusher->transform().position().y, 1.f, 1e-5f) << "no gravity on a kinematic body";
}

TEST_F(Bodies, DynamicBodyMovedByCodeIsTeleported) {
    SceneObject* ball = makeBall(rt, "Ball", {0, 0, 0});
    ball->getComponent<Rigidbody>()->setUseGravity(false);
    rt.step();
    // The next step has to take this as the body's new place rather than write the old one back.
    // With no gravity and no velocity the ball must then be exactly there.
    ball->transform().setPosition({7, 8, 9});
    rt.step();
    EXPECT_NEAR(glm::length(ball->transform().position() - glm::vec3(7, 8, 9)), 0.f, 1e-5f);
}

TEST_F(Bodies, ConstraintsFreezeAxes) {
    SceneObject* ball = makeBall(rt, "Ball", {0, 0, 0});
    auto* rb = ball->getComponent<Rigidbody>();
    // Gravity stays on, so the frozen Y axis has to resist it, while the free X axis covers 1 m/s
    // * 0.5 s = 0.5 m. The spin set below must be discarded.
    rb->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->setVelocity({1, 0, 0});
    rb->setAngularVelocity({0, 5, 0});
    rt.runFrames(30);
    EXPECT_NEAR(ball->transform().position().y, 0.f, 1e-6f);
    EXPECT_NEAR(ball->transform().position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.f, 1e-6f);
}

TEST_F(Bodies, DragSlowsTheBody) {
    SceneObject* ball = makeBall(rt, "Ball", {0, 0, 0});
    auto* rb = ball->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setDrag(1);
    rb->setVelocity({10, 0, 0});
    rt.runFor(1.0);
    // Drag 1 keeps 1 / (1 + dt) a step: about 1 / e after one second.
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1.0 / (1.0 + 1.0 / 60.0), 60), 0.05);
}

// No frame is played before the first ray, so colliders created just now must already be found.
TEST_F(Bodies, RaycastFindsTheNearestSolidCollider) {
    makeBox(rt, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* ball = makeBall(rt, "Ball", {0, 3, 0});
    ball->getComponent<Rigidbody>()->setKinematic(true);
    makeBox(rt, "Zone", {0, 6, 0}, {2, 2, 2}, true);

    RaycastHit hit;
    // The direction has length 2, yet the distance below is in metres: from y = 10 to the ball's
    // top at 3.5 is 6.5. Directions are normalised.
    ASSERT_TRUE(PhysicsWorld::of(rt).raycast({0, 10, 0}, {0, -2, 0}, 100, &hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "Ball") << "triggers are passed by default";
    EXPECT_EQ(hit.rigidbody, ball->getComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);

    // The last argument lets triggers count as hits, and the zone's top at y = 7 is nearer than
    // the ball.
    ASSERT_TRUE(PhysicsWorld::of(rt).raycast({0, 10, 0}, {0, -1, 0}, 100, &hit, true));
    EXPECT_EQ(hit.collider->sceneObject().name(), "Zone");

    // At x = 5 the ray misses the ball and the zone and meets the floor 10 m down, which is why a
    // length of 5 falls short further on.
    ASSERT_TRUE(PhysicsWorld::of(rt).raycast({5, 10, 0}, {0, -1, 0}, 100, &hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "Floor");
    EXPECT_FALSE(PhysicsWorld::of(rt).raycast({5, 10, 0}, {0, -1, 0}, 5)) << "too short";
    EXPECT_FALSE(PhysicsWorld::of(rt).raycast({0, 10, 0}, {0, 1, 0}, 100)) << "pointing away";
    EXPECT_FALSE(PhysicsWorld::of(rt).raycast({0, 10, 0}, {0, 0, 0}, 100)) << "no direction";
}

TEST_F(Bodies, LongFrameTakesAtMostAFewSteps) {
    makeBall(rt, "Ball", {0, 0, 0});
    PhysicsWorld& physics = PhysicsWorld::of(rt);
    long long before = physics.stepCount();
    rt.step(0.1); // six steps' worth
    // The remaining time of a long frame is dropped. If it were carried over, the two half-length
    // frames below would run more than one step.
    EXPECT_EQ(physics.stepCount() - before, PhysicsWorld::maxSubSteps);
    before = physics.stepCount();
    rt.step(1.0 / 120);
    rt.step(1.0 / 120);
    EXPECT_EQ(physics.stepCount() - before, 1) << "short frames add up to one step";
}

} // namespace
} // namespace limber
