/*
 * Hangs a two-part arm from a fixed shoulder and checks when its joints act, how well they hold
 * and how far they let the limbs turn. makeArm builds the chain with limb, and the tests then
 * switch bodies between kinematic and dynamic, off and on, or destroy them, and step the runtime
 * so that the joints take notice. The last two tests use no joints: they cover layers that ignore
 * each other and a ball that bounces.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// A hanging arm: a kinematic shoulder at (0, 2, 0), an upper arm hanging below it
// and a forearm on an elbow hinge, both 0.5 long and pointing down.
struct Arm {
    SceneObject* shoulder;
    SceneObject* upper;
    SceneObject* lower;
    CharacterJoint* elbow;
};

// Puts the capsule's centre 0.25 below the object's origin, so the origin is the limb's upper end,
// where its joint sits. Returns the body so that the caller can choose its motion.
Rigidbody* limb(SceneObject* o) {
    auto* capsule = o->addComponent<CapsuleCollider>();
    capsule->setRadius(0.05f);
    capsule->setHeight(0.5f);
    capsule->setCenter({0, -0.25f, 0});
    return o->addComponent<Rigidbody>();
}

// Builds from the top down, as each joint connects to the body of the object above it. The flag
// applies to the two limbs; the shoulder stays kinematic in either case and so holds the arm up.
Arm makeArm(Runtime& rt, bool kinematic) {
    Arm a;
    a.shoulder = rt.createObject("Shoulder");
    a.shoulder->transform().setPosition({0, 2, 0});
    a.shoulder->addComponent<Rigidbody>()->setKinematic(true);
    a.upper = rt.createObject("Upper", a.shoulder);
    a.upper->setLayer(8);
    a.upper->transform().setLocalPosition({0, 0, 0});
    limb(a.upper)->setKinematic(kinematic);
    auto* shoulderJoint = a.upper->addComponent<CharacterJoint>();
    shoulderJoint->setConnectedBody(a.shoulder->getComponent<Rigidbody>());
    shoulderJoint->setSwingLimit(30);
    a.lower = rt.createObject("Lower", a.upper);
    a.lower->setLayer(8);
    // The upper arm's lower end, so the forearm's origin is the elbow.
    a.lower->transform().setLocalPosition({0, -0.5f, 0});
    limb(a.lower)->setKinematic(kinematic);
    a.elbow = a.lower->addComponent<CharacterJoint>();
    a.elbow->setConnectedBody(a.upper->getComponent<Rigidbody>());
    a.elbow->setHinge(true);
    a.elbow->setAxis({1, 0, 0});
    a.elbow->setLowLimit(0);
    a.elbow->setHighLimit(90);
    return a;
}

class Joints : public ::testing::Test {
protected:
    test::TestWorld world;
    Runtime& rt = world.runtime();
};

TEST_F(Joints, HoldOnlyOnceABodyIsDynamicAndKeepLimbsAttachedWithinTheirLimits) {
    Arm arm = makeArm(rt, true);
    // The two capsules meet at the elbow, and both are on layer 8; without this they would push
    // each other apart against the joint.
    PhysicsWorld::of(rt).setLayersCollide(8, 8, false);
    rt.runFrames(2);
    EXPECT_FALSE(arm.elbow->isActing()) << "two kinematic bodies need no joint";

    arm.upper->getComponent<Rigidbody>()->setKinematic(false);
    arm.lower->getComponent<Rigidbody>()->setKinematic(false);
    // A kick sideways and forwards: the arm swings, the elbow folds as far as its hinge allows.
    arm.lower->getComponent<Rigidbody>()->setVelocity({2, 0, 4});
    float widestSwing = 0;
    for (int frame = 0; frame < 180; ++frame) {
        rt.step();
        ASSERT_TRUE(arm.elbow->isActing());
        // Where the upper arm's lower end is in the world; it must stay at the forearm's origin
        // for the elbow to be holding.
        const glm::vec3 elbowOnUpper = arm.upper->transform().position() + arm.upper->transform().rotation() * glm::vec3(0, -0.5f, 0);
        EXPECT_LT(glm::distance(elbowOnUpper, arm.lower->transform().position()), 0.05f) << "frame " << frame;
        EXPECT_LT(glm::distance(arm.upper->transform().position(), glm::vec3(0, 2, 0)), 0.03f) << "frame " << frame;
        const glm::vec3 down = arm.upper->transform().rotation() * glm::vec3(0, -1, 0);
        // Angle between the upper arm and straight down: at 30 degrees down.y is -0.866 and
        // acos(0.866) gives 30. The clamp keeps a rounding error just past 1 from turning acos
        // into NaN.
        widestSwing = std::max(widestSwing, glm::degrees(std::acos(std::clamp(-down.y, -1.f, 1.f))));
        // The hinge is set to 0 to 90 degrees; the bounds leave 13 degrees of give at both ends,
        // since the solver lets a hard swing overshoot a little.
        EXPECT_GT(arm.elbow->hingeAngle(), -13.f) << "frame " << frame;
        EXPECT_LT(arm.elbow->hingeAngle(), 103.f) << "frame " << frame;
    }
    EXPECT_GT(widestSwing, 10.f) << "the kick moved the arm";
    EXPECT_LT(widestSwing, 36.f) << "the shoulder keeps within its 30 degrees";
}

TEST_F(Joints, LetGoWhenEitherBodyGoesAndHoldAgainWhenItIsBack) {
    Arm arm = makeArm(rt, false);
    rt.runFrames(1);
    ASSERT_TRUE(arm.elbow->isActing());
    // Taking away one of the two bodies is enough to release the joint, though the component
    // itself stays enabled.
    arm.upper->getComponent<Rigidbody>()->setEnabled(false);
    rt.runFrames(1);
    EXPECT_FALSE(arm.elbow->isActing());
    arm.upper->getComponent<Rigidbody>()->setEnabled(true);
    rt.runFrames(1);
    EXPECT_TRUE(arm.elbow->isActing());
    rt.destroy(arm.upper); // the forearm goes with it, joint and all
    // Nothing is expected afterwards: these frames have to run through with the limbs and joints
    // gone.
    rt.runFrames(3);
}

TEST_F(Joints, LayersToldNotToCollideNeitherTouchNorTrigger) {
    SceneObject* floor = test::makeBox(rt, "Floor", {0, 0, 0}, {10, 1, 10});
    // Spans y = 1.5 to 2.5 right under the ghost, which must cross it on the way down. The solid
    // ball falls at x = 3, clear of it.
    SceneObject* zone = test::makeBox(rt, "Zone", {0, 2, 0}, {2, 1, 2}, true);
    auto* seen = zone->addComponent<test::ContactRecorder>();
    SceneObject* ghost = test::makeBall(rt, "Ghost", {0, 4, 0}, 0.25f);
    SceneObject* solid = test::makeBall(rt, "Solid", {3, 4, 0}, 0.25f);
    ghost->setLayer(9);
    zone->setLayer(0);
    floor->setLayer(0);
    PhysicsWorld::of(rt).setLayersCollide(9, 0, false);
    EXPECT_FALSE(PhysicsWorld::of(rt).layersCollide(0, 9)) << "both ways";
    rt.runFor(2);
    EXPECT_LT(ghost->transform().position().y, -2.f) << "fell through the floor";
    EXPECT_EQ(seen->count("enter Ghost"), 0);
    // Floor top at 0.5 plus the radius of 0.25.
    EXPECT_NEAR(solid->transform().position().y, 0.75f, 0.05f) << "other layers still land";
}

TEST_F(Joints, ALivelyBallBouncesOnADeadFloor) {
    test::makeBox(rt, "Floor", {0, 0, 0}, {10, 1, 10});
    SceneObject* ball = test::makeBall(rt, "Ball", {0, 3, 0}, 0.25f);
    // Set on the ball alone; the floor keeps its default.
    ball->getComponent<SphereCollider>()->setBounciness(0.7f);
    bool landed = false, rose = false;
    for (int frame = 0; frame < 120 && !rose; ++frame) {
        rt.step();
        const float vy = ball->getComponent<Rigidbody>()->velocity().y;
        // Resting height is 0.5 + 0.25 = 0.75, so below 0.8 means the ball has reached the floor.
        // A rise counts only after that.
        if (ball->transform().position().y < 0.8f) landed = true;
        if (landed && vy > 2.f) rose = true;
    }
    EXPECT_TRUE(rose) << "it comes back up after it lands";
}

} // namespace
} // namespace limber
