#include "engine/routine/RoutineMemory.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace limber {
namespace {

class Blinker : public Component {
public:
    int ended = 0;
    Routine Blink(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        co_await Wait(0.05);
        ++ended;
    }
    Routine Outer() {
        co_await Blink(2);
        ++ended;
    }
};

// What a stroke or a reached destination does every time: start a short routine
// (nested too), let it end, start the next. Only the first one goes to the heap, its
// name too, however long (a selection's "unlockSelection" is past what a short string
// holds in place on a 32-bit target, the browser's).
TEST(RoutineMemory, RoutinesStartedAgainReuseTheMemoryOfTheOnesThatEnded) {
    if (!routine_memory::pooling()) GTEST_SKIP() << "every frame goes to the heap under AddressSanitizer";
    for (const char* name : {"outer", "unlockSelection", "a name longer than any string holds in place"}) {
        SCOPED_TRACE(name);
        test::TestWorld world;
        auto* b = world->createObject("Blinker")->addComponent<Blinker>();
        b->startRoutine(b->Outer(), name);
        world->runFrames(10);
        ASSERT_EQ(b->ended, 2);
        EXPECT_GE(routine_memory::pooledBlocks(), 2u) << "frame and scheduler record given back";
        test::AllocationCounter counter;
        for (int round = 0; round < 5; ++round) {
            b->startRoutine(b->Outer(), name);
            world->runFrames(10);
        }
        EXPECT_EQ(b->ended, 12);
        EXPECT_EQ(counter.count(), 0u);
    }
}

TEST(RoutineMemory, BlocksOfEverySizeComeBackWhole) {
    // Sizes across the pooled classes and beyond them; each block is written end to end.
    std::vector<std::pair<void*, std::size_t>> blocks;
    for (std::size_t size : {1u, 63u, 64u, 65u, 200u, 4096u, 4097u, 20000u}) {
        void* p = routine_memory::allocate(size);
        ASSERT_NE(p, nullptr);
        std::memset(p, 0xAB, size);
        blocks.emplace_back(p, size);
    }
    for (auto& [p, size] : blocks) routine_memory::release(p, size);
    void* again = routine_memory::allocate(200);
    std::memset(again, 0, 200);
    routine_memory::release(again, 200);
    routine_memory::release(nullptr, 10); // harmless
}

} // namespace
} // namespace limber
