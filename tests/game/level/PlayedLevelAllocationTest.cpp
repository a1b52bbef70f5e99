// A level played by the built-in player allocates nothing frame after frame:
// strokes with fingers down and up, destinations reached with their burst and
// sound, the countdown, the progress bar and the objective line.
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "game/level/Autoplayer.h"
#include "game/level/LevelManager.h"
#include "game/level/TargetsManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace limber {
namespace {

struct Played {
    int frames = 0;               // frames counted
    int framesAllocating = 0;     // of which allocated
    int firstAllocating = -1;     // the first of them
    std::size_t allocations = 0;
    int reached = 0;              // destinations reached while counting
    int fingersDown = 0;          // fingers pressed while counting
    bool completed = false;
};

// Plays `scene` until its last destination is reached (the level's end runs once
// and is not a steady frame). The first stroke warms up: every pool and list has
// then seen one of everything. Counting starts after it.
Played play(const std::string& scene) {
    test::GameWorld world;
    Played out;
    world.audio().setRecording(false); // as the game runs: its silent backend records nothing
    if (!world->loadSceneNow(scene)) return out;
    Autoplayer player(world.runtime());
    player.install();
    auto* level = world->findObjectOfType<LevelManager>();
    auto* targets = world->findObjectOfType<TargetsManager>();
    if (!level || !targets) return out;
    level->levelTime = 1e6f;
    int fingersDown = 0;
    InputSystem& input = InputSystem::of(world.runtime());
    const int listener = input.onFingerDown([&fingersDown](const Finger&) { ++fingersDown; });
    for (int frame = 0; frame < 60 * 60 && player.strokes() == 0 && !targets->isLevelCompleted; ++frame) world->step();
    const int pointsBefore = level->CurrentPoints;
    const int downBefore = fingersDown;
    for (int frame = 0; frame < 60 * 120 && !targets->isLevelCompleted; ++frame) {
        std::size_t n = 0;
        {
            test::AllocationCounter counter;
            world->step();
            n = counter.count();
        }
        if (targets->isLevelCompleted) break; // the frame the end began
        ++out.frames;
        out.allocations += n;
        if (n && out.framesAllocating++ == 0) out.firstAllocating = frame;
    }
    out.completed = targets->isLevelCompleted;
    out.reached = level->CurrentPoints - pointsBefore;
    out.fingersDown = fingersDown - downBefore;
    input.unsubscribe(listener);
    player.uninstall();
    return out;
}

class PlayedLevelAllocation : public testing::TestWithParam<const char*> {};

TEST_P(PlayedLevelAllocation, StrokesAndReachedDestinationsAllocateNothing) {
    Played p = play(GetParam());
    ASSERT_TRUE(p.completed) << GetParam() << " was not finished by the built-in player";
    EXPECT_GT(p.fingersDown, 0) << "fingers were pressed while counting";
    EXPECT_GT(p.reached, 0) << "destinations were reached while counting";
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build is unoptimised and its runtime allocates of its own accord: the count
    // means something in the optimised build only.
    GTEST_SKIP() << p.allocations << " allocations counted in the sanitizer build";
#endif
    EXPECT_EQ(p.allocations, 0u) << p.framesAllocating << " of " << p.frames << " frames allocated, the first "
                                 << p.firstAllocating << " frames after the first stroke";
}

// One and many destinations, props on physics (Level10), the longest level (Level20).
INSTANTIATE_TEST_SUITE_P(Levels, PlayedLevelAllocation, testing::Values("Level1", "Level7", "Level10", "Level16", "Level20"),
                         [](const testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

} // namespace
} // namespace limber
