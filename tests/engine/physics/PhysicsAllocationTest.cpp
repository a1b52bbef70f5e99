// Bullet allocates through its own allocator; the world sends it through operator new,
// so the allocation counters see it, and play that changes how bodies move (a kinematic
// ball kicked into flight, a held ball let go to fall) allocates nothing from frame to frame.
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace limber {
namespace {

using test::makeBall;
using test::makeBox;

TEST(PhysicsAllocation, BulletsOwnAllocationsAreCounted) {
    test::TestWorld world;
    Runtime& rt = world.runtime();
    makeBox(rt, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    rt.step();
    makeBall(rt, "Ball", {0, 3, 0});
    test::AllocationCounter counter;
    rt.step(); // the ball's shape, body and broadphase entry are made in Bullet
    EXPECT_GE(counter.count(), 3u);
}

struct Switch {
    const char* name;
    bool kinematic;  // the ball at first
    bool gravity;    // the ball at first
    std::function<void(Rigidbody&)> change;
};

class MotionChange : public testing::TestWithParam<Switch> {};

TEST_P(MotionChange, InPlayAllocatesNothingAndTheBallFallsToTheFloor) {
    test::TestWorld world;
    Runtime& rt = world.runtime();
    makeBox(rt, "Floor", {0, -0.5f, 0}, {20, 1, 20}); // top face at y = 0
    makeBall(rt, "Post", {3, 0.5f, 0}, 0.5f, true);   // kinematic, like a level's props
    SceneObject* ball = makeBall(rt, "Ball", {0, 3, 0}, 0.5f, GetParam().kinematic);
    auto* body = ball->getComponent<Rigidbody>();
    body->setUseGravity(GetParam().gravity);
    rt.runFrames(10);
    ASSERT_NEAR(ball->transform().position().y, 3.f, 1e-3f) << "held up to now";

    std::size_t allocations = 0;
    for (int frame = 0; frame < 180; ++frame) {
        test::AllocationCounter counter;
        if (frame == 0) GetParam().change(*body);
        rt.step();
        allocations += counter.count();
    }
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(allocations, 0u);
#endif
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "resting on the floor";
    EXPECT_FALSE(body->isKinematic());
}

INSTANTIATE_TEST_SUITE_P(
    Balls, MotionChange,
    testing::Values(Switch{"KickedFromKinematic", true, true, [](Rigidbody& rb) {
                               rb.setKinematic(false);
                               rb.setVelocity({0, 2, 0});
                           }},
                    Switch{"LetGoWithGravity", true, false, [](Rigidbody& rb) {
                               rb.setKinematic(false);
                               rb.setUseGravity(true);
                           }},
                    Switch{"GravitySwitchedOn", false, false, [](Rigidbody& rb) { rb.setUseGravity(true); }}),
    [](const testing::TestParamInfo<Switch>& param) { return std::string(param.param.name); });

} // namespace
} // namespace limber
