/*
 * Moves bodies in and out of trigger boxes and checks the enter and exit moments on both sides.
 * The fixture keeps a static zone at the origin with two recorders and a kinematic ball that
 * moveBallTo places and steps, so that the moments have arrived when it returns. Other tests place
 * their objects well away from the zone, or switch off and destroy one side, to see which moments
 * are left out.
 */
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

using test::ContactRecorder;
using test::makeBall;
using test::makeBox;

// The members build on one another in declaration order: world, runtime, objects, then their
// recorders.
class Triggers : public ::testing::Test {
protected:
    test::TestWorld world;
    Runtime& rt = world.runtime();

    // A unit-radius kinematic ball moved along x through a 2 m trigger box at the origin.
    SceneObject* zone = makeBox(rt, "Zone", {0, 0, 0}, {2, 2, 2}, true);
    // Two recorders on one object show that each of its components is told.
    ContactRecorder* zoneLog = zone->addComponent<ContactRecorder>();
    ContactRecorder* zoneLog2 = zone->addComponent<ContactRecorder>();
    SceneObject* ball = makeBall(rt, "Ball", {-5, 0, 0}, 0.5f, true);
    ContactRecorder* ballLog = ball->addComponent<ContactRecorder>();

    void moveBallTo(float x) {
        ball->transform().setPosition({x, 0, 0});
        rt.step();
    }
};

TEST_F(Triggers, EntryAndExitOnceEachOnBothObjects) {
    // Touching begins when the ball's surface meets the box face: centre at x = -1.5.
    moveBallTo(-1.6f);
    EXPECT_TRUE(zoneLog->journal.empty()) << "a tenth short of the face: no entry yet, however near the bounds are";
    // The faces are at x = -1 and 1 and the ball's radius is 0.5, so here it is 0.05 inside.
    moveBallTo(-1.45f);
    EXPECT_EQ(zoneLog->journal, std::vector<std::string>{"enter Ball"});
    EXPECT_EQ(zoneLog2->journal, std::vector<std::string>{"enter Ball"}) << "every component of the object";
    EXPECT_EQ(ballLog->journal, std::vector<std::string>{"enter Zone"});
    // Moves and waits wholly inside the zone, which must add neither a second entry nor an early
    // exit.
    for (float x = -1.f; x <= 1.f; x += 0.25f) moveBallTo(x);
    rt.runFrames(10);
    moveBallTo(1.45f);
    EXPECT_EQ(zoneLog->count("exit Ball"), 0);
    moveBallTo(1.6f);
    EXPECT_EQ(zoneLog->journal, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog->journal, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    rt.runFrames(10);
    EXPECT_EQ(zoneLog->journal.size(), 2u);
}

TEST_F(Triggers, FallingBodyEntersAtTheExactStep) {
    // A dynamic ball falls from rest into a trigger whose top is 2 m below its bottom.
    SceneObject* dropped = makeBall(rt, "Dropped", {20, 3.5f, 0}, 0.5f);
    SceneObject* pad = makeBox(rt, "Pad", {20, 0, 0}, {4, 2, 4}, true);
    auto* padLog = pad->addComponent<ContactRecorder>();
    const double dt = 1.0 / 60.0;
    // n (n + 1) must reach 4 / (9.81 dt^2), about 1468: 37 * 38 = 1406 is too little and 38 * 39 =
    // 1482 is enough, so the answer is step 38.
    int expectedStep = 0; // first step whose fall reaches 2 m: g dt^2 n (n + 1) / 2 >= 2
    while (9.81 * dt * dt * expectedStep * (expectedStep + 1) / 2 < 2.0) ++expectedStep;
    int step = 0;
    while (padLog->journal.empty() && step < 200) {
        rt.step();
        ++step;
    }
    EXPECT_EQ(step, expectedStep);
    EXPECT_EQ(padLog->journal, std::vector<std::string>{"enter Dropped"});
    EXPECT_TRUE(dropped->getComponent<Rigidbody>()->velocity().y < -5.f) << "a trigger does not stop it";
}

TEST_F(Triggers, StaticCollidersDoNotTriggerEachOther) {
    // Overlaps the zone completely, and the ball is still far off at x = -5, so any entry could
    // come only from this pair.
    makeBox(rt, "Wall", {0, 0, 0}, {1, 1, 1});
    rt.runFrames(3);
    EXPECT_TRUE(zoneLog->journal.empty()) << "neither side has a rigid body";
}

TEST_F(Triggers, SwitchingAnObjectOffStopsItsEvents) {
    moveBallTo(0);
    ASSERT_EQ(zoneLog->count("enter Ball"), 1);
    // Switching off drops the overlap without telling the other side, which is why coming back
    // counts as a fresh entry.
    ball->setActive(false);
    rt.runFrames(3);
    EXPECT_EQ(zoneLog->journal, std::vector<std::string>{"enter Ball"}) << "no exit for an object switched off";
    ball->setActive(true);
    rt.step();
    EXPECT_EQ(zoneLog->count("enter Ball"), 2) << "back on inside the zone: a new entry";

    zone->getComponent<BoxCollider>()->setEnabled(false);
    // Out and in again with the zone's collider off: neither crossing may be reported.
    moveBallTo(5);
    moveBallTo(0);
    EXPECT_EQ(zoneLog->count("enter Ball"), 2) << "a disabled collider reports nothing";
    EXPECT_EQ(zoneLog->count("exit Ball"), 0);
}

TEST_F(Triggers, DestroyingAnObjectInsideTheTriggerIsSafe) {
    moveBallTo(0);
    ASSERT_EQ(zoneLog->count("enter Ball"), 1);
    // Takes effect at the end of the frame, so the following frames run both before and after the
    // ball is gone.
    rt.destroy(ball);
    rt.runFrames(3);
    EXPECT_EQ(zoneLog->count("exit Ball"), 0) << "a destroyed object leaves without an exit";
    SceneObject* other = makeBall(rt, "Other", {0, 0, 0}, 0.5f, true);
    rt.step();
    EXPECT_EQ(zoneLog->count("enter Other"), 1);
    Ref<SceneObject> zoneRef(zone);
    // With the other ball still inside, the zone goes at once; the ball must live on untouched.
    rt.destroyImmediate(zone);
    rt.runFrames(3);
    EXPECT_FALSE(zoneRef.alive());
    EXPECT_TRUE(other->activeInHierarchy());
}

// Destroys its peer when it enters, as a pickup would.
class Eater : public Component {
public:
    bool immediate = true;
    void onTriggerEnter(Collider& other) override {
        // Nothing may use the other collider after this call, as its object no longer exists.
        if (immediate) runtime().destroyImmediate(&other.sceneObject());
        else other.sceneObject().setActive(false);
    }
};

TEST_F(Triggers, PeerDestroyedByAnEarlierMomentIsSkipped) {
    // One round destroys the peer at once, the other just switches it off. Both use the same spot,
    // so each round must clear away its objects.
    for (bool immediate : {true, false}) {
        SceneObject* eaterZone = makeBox(rt, "Eater", {30, 0, 0}, {2, 2, 2}, true);
        eaterZone->addComponent<Eater>()->immediate = immediate;
        SceneObject* food = makeBall(rt, "Food", {30, 0, 0}, 0.5f, true);
        auto* foodLog = food->addComponent<ContactRecorder>();
        rt.step();
        // The zone is older, so its moment runs first and the food's own is skipped.
        if (!immediate) {
            // Checked in this round only: after an immediate destroy, the food and its recorder
            // are dangling pointers.
            EXPECT_FALSE(food->activeInHierarchy());
            EXPECT_TRUE(foodLog->journal.empty());
        }
        rt.runFrames(3);
        rt.destroyImmediate(eaterZone);
        // In the other round the eater has already destroyed the food.
        if (!immediate) rt.destroyImmediate(food);
        rt.step();
    }
}

TEST_F(Triggers, TriggerCarriedByABodyFollowsIt) {
    // A trigger child of a dynamic body: it moves with the body and reports static colliders.
    SceneObject* carrier = makeBall(rt, "Carrier", {0, 10, 10}, 0.25f);
    SceneObject* sensor = rt.createObject("Sensor", carrier);
    auto* sensorBox = sensor->addComponent<SphereCollider>();
    // Reaches 1 m from the carrier's centre against the carrier's own 0.25, so it meets the ground
    // while the ball is still falling.
    sensorBox->setRadius(1);
    sensorBox->setTrigger(true);
    auto* sensorLog = sensor->addComponent<ContactRecorder>();
    makeBox(rt, "Ground", {0, -0.5f, 10}, {10, 1, 10});
    rt.step();
    // Found through the parent, as the sensor has no body of its own.
    EXPECT_EQ(sensorBox->attachedRigidbody(), carrier->getComponent<Rigidbody>());
    rt.runFor(3);
    // The sensor encloses its own carrier all the time and must not report it.
    EXPECT_EQ(sensorLog->journal, std::vector<std::string>{"enter Ground"});
    EXPECT_NEAR(carrier->transform().position().y, 0.25f, 0.02f) << "the trigger child does not hold the body up";
}

} // namespace
} // namespace limber
