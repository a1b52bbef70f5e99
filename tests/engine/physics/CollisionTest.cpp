/*
 * Drops, rests and removes bodies on a static floor and checks which collision moments each side
 * is told about. The fixture builds a world and a floor with a recorder; each test adds its own
 * objects, lets the runtime play for some frames or seconds, then reads the recorders' journals.
 * Moments arrive while the runtime runs, so the journals are read after that.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

using test::ContactRecorder;
using test::makeBall;
using test::makeBox;

class Collisions : public ::testing::Test {
protected:
    // Members are initialised in this order and each one uses those above it, so the order must
    // stay.
    test::TestWorld world;
    Runtime& rt = world.runtime();
    // One metre thick and centred at y = -0.5, so its top face lies at y = 0.
    SceneObject* floor = makeBox(rt, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    ContactRecorder* floorLog = floor->addComponent<ContactRecorder>();
};

TEST_F(Collisions, EnterOnceOnBothObjectsWhileTheyStayInContact) {
    SceneObject* crate = makeBox(rt, "Crate", {0, 1, 0}, {1, 1, 1});
    crate->addComponent<Rigidbody>();
    auto* crateLog = crate->addComponent<ContactRecorder>();
    rt.runFor(3);
    EXPECT_EQ(crateLog->journal, std::vector<std::string>{"hit Floor"});
    EXPECT_EQ(floorLog->journal, std::vector<std::string>{"hit Crate"});
    ASSERT_EQ(floorLog->hits.size(), 1u);
    // A Collision describes the other side: the floor's record carries the crate's body.
    EXPECT_EQ(floorLog->hits[0].rigidbody, crate->getComponent<Rigidbody>());
    EXPECT_LT(floorLog->hits[0].normal.y, -0.9f) << "from the crate towards the floor";
    EXPECT_NEAR(floorLog->hits[0].point.y, 0.f, 0.05f);
}

TEST_F(Collisions, BouncingOffAndLandingAgainIsANewContact) {
    SceneObject* ball = makeBall(rt, "Ball", {0, 0.5f, 0});
    auto* ballLog = ball->addComponent<ContactRecorder>();
    rt.runFrames(30);
    ASSERT_EQ(ballLog->count("hit Floor"), 1);
    // At 5 m/s upwards the ball is in the air for about 2 * 5 / 9.81 = 1.02 s, so three seconds
    // cover the second landing.
    ball->getComponent<Rigidbody>()->setVelocity({0, 5, 0});
    rt.runFor(3);
    EXPECT_EQ(ballLog->count("hit Floor"), 2);
}

TEST_F(Collisions, KinematicAndStaticBodiesDoNotCollide) {
    // Its bottom is at 0.4 - 0.5 = -0.1, inside the floor, so the silence comes from the kinds of
    // body and not from a gap.
    SceneObject* lift = makeBox(rt, "Lift", {0, 0.4f, 0}, {1, 1, 1});
    lift->addComponent<Rigidbody>()->setKinematic(true);
    auto* liftLog = lift->addComponent<ContactRecorder>();
    rt.runFrames(10);
    EXPECT_TRUE(liftLog->journal.empty());
    EXPECT_TRUE(floorLog->journal.empty());
}

TEST_F(Collisions, DestroyingAnObjectMidContactIsSafe) {
    SceneObject* a = makeBall(rt, "A", {0, 0.5f, 0});
    SceneObject* b = makeBall(rt, "B", {3, 0.5f, 0});
    SceneObject* c = makeBall(rt, "C", {-3, 0.5f, 0});
    rt.runFrames(10);
    ASSERT_EQ(floorLog->journal, (std::vector<std::string>{"hit A", "hit B", "hit C"}));
    // Gone between two frames, while its contact with the floor still exists; b below goes through
    // the deferred path instead.
    rt.destroyImmediate(a);
    rt.runFrames(5);
    rt.destroy(b); // at the end of this frame
    rt.runFrames(5);
    EXPECT_EQ(floorLog->journal.size(), 3u);
    EXPECT_NEAR(c->transform().position().y, 0.5f, 0.02f);
    // Taken before the floor is destroyed, because the raw pointer can't be asked afterwards
    // whether its object still lives.
    Ref<SceneObject> floorRef(floor);
    rt.destroyImmediate(floor);
    rt.runFor(1);
    EXPECT_FALSE(floorRef.alive());
    EXPECT_LT(c->transform().position().y, -3.f) << "the floor has gone from under it";
}

// Switches off the object it collides with, inside the moment.
class Smasher : public Component {
public:
    void onCollisionEnter(const Collision& c) override { c.collider->sceneObject().setActive(false); }
};

TEST_F(Collisions, ObjectSwitchedOffInsideAMomentGetsNoMoreEvents) {
    // Added after the fixture's recorder, which still logs the hit that switches the ball off.
    floor->addComponent<Smasher>();
    SceneObject* ball = makeBall(rt, "Ball", {0, 2, 0});
    auto* ballLog = ball->addComponent<ContactRecorder>();
    rt.runFor(2);
    // The floor's moment ran first (its components come first) and switched the ball off.
    EXPECT_EQ(floorLog->journal, std::vector<std::string>{"hit Ball"});
    EXPECT_TRUE(ballLog->journal.empty());
    EXPECT_FALSE(ball->activeInHierarchy());
    ball->setActive(true);
    ball->transform().setPosition({0, 2, 0});
    rt.runFor(2);
    EXPECT_EQ(floorLog->count("hit Ball"), 2) << "back on, it falls and lands again";
}

TEST_F(Collisions, BodyMadeOfSeveralCollidersReportsTheOneThatTouched) {
    // A dumbbell: a bar with a heavy sphere below on a child object.
    SceneObject* bell = rt.createObject("Bell");
    bell->transform().setPosition({0, 3, 0});
    bell->addComponent<Rigidbody>();
    auto* bar = bell->addComponent<CapsuleCollider>();
    bar->setRadius(0.1f);
    bar->setHeight(1.f);
    bar->setCenter({0, 0.5f, 0});
    SceneObject* weight = rt.createObject("Weight", bell);
    // The sphere reaches 0.5 + 0.3 = 0.8 below the bell's origin and the bar ends at the origin,
    // so the weight lands first. It has no Rigidbody of its own and belongs to its parent's.
    weight->transform().setLocalPosition({0, -0.5f, 0});
    weight->addComponent<SphereCollider>()->setRadius(0.3f);
    rt.runFor(3);
    ASSERT_FALSE(floorLog->journal.empty());
    EXPECT_EQ(floorLog->journal[0], "hit Weight");
    ASSERT_FALSE(floorLog->hits.empty());
    EXPECT_EQ(floorLog->hits[0].rigidbody, bell->getComponent<Rigidbody>());
    EXPECT_EQ(weight->getComponent<SphereCollider>()->attachedRigidbody(), bell->getComponent<Rigidbody>());
    EXPECT_GT(bell->transform().position().y, 0.f) << "stands on the floor";
}

} // namespace
} // namespace limber
