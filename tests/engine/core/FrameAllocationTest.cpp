/*
 * Checks that frames over 900 idle components, three on each of 300 objects, allocate nothing once
 * started.
 */
#include "engine/core/FieldCodec.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

struct Idle : Component {
    void onUpdate() override {}
    void onLateUpdate() override {}
};

TEST(FrameAllocation, AFrameOfIdleComponentsAllocatesNothing) {
    test::TestWorld world;
    for (int i = 0; i < 300; ++i) {
        SceneObject* o = world->createObject("O" + std::to_string(i));
        for (int k = 0; k < 3; ++k) o->addComponent<Idle>();
    }
    world->runFrames(3); // first frames start the components
    // Made after the warm-up, so that setup and first-frame allocations stay out of the count.
    test::AllocationCounter counter;
    world->runFrames(100);
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
} // namespace limber
