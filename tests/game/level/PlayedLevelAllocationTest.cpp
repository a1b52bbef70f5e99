// A level played by the built-in player allocates nothing frame after frame,
// whatever the level is made of: strokes with fingers down and up, destinations
// reached with their burst and sound, props dragged and swept, squats counted,
// the kick with the ball on its arc into the goal, the countdown, the progress
// bar and the objective line.
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "game/frame/Progression.h"
#include "game/automation/Autoplayer.h"
#include "game/level/KickController.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayerRagdoll.h"
#include "game/level/TargetsManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace limber {
namespace {

struct Played {
    int frames = 0;           // frames counted
    int framesAllocating = 0; // of which allocated
    int firstAllocating = -1; // the first of them, in frames after the warm-up
    std::size_t allocations = 0;
    int fingersDown = 0; // while counting
    int reached = 0;     // destinations reached while counting
    int squats = 0;      // squats counted while counting
    bool kicked = false; // the ball was launched while counting
    bool won = false;    // the level's own objective was met
    bool squatLevel = false;
    bool kickLevel = false;
    std::string how;     // how the level ended, or why the count stopped
};

// The level of the active scene, held by handles: a scene that goes (a retry,
// a next level) leaves them dead instead of dangling.
struct LevelState {
    Ref<LevelManager> level;
    Ref<TargetsManager> targets;
    Ref<KickController> kick;
    Ref<PlayerRagdoll> ragdoll;

    explicit LevelState(Runtime& rt)
        : level(rt.findObjectOfType<LevelManager>()), targets(rt.findObjectOfType<TargetsManager>()),
          kick(rt.findObjectOfType<KickController>()), ragdoll(rt.findObjectOfType<PlayerRagdoll>()) {}

    bool alive() const { return level && targets; }
    bool kickLevel() const { return kick && kick->ballRb; }
    // Set by a miss, or by the level-complete screen.
    static bool screenDone() { return instanceOf<UiManager>() && instanceOf<UiManager>()->Is_levelComp; }
    bool scored() const { return kickLevel() && kick->isFootBallhit && !screenDone(); }
    bool won() const {
        return targets->isLevelCompleted || (level->isSquatLevel && level->currentSquats >= level->totalSquats) || scored();
    }
    // The frame the level's end began: won, missed, fallen or out of time. What follows runs once.
    const char* ended() const {
        if (won()) return "won";
        if (kickLevel() && kick->isFootBallhit) return "the kick missed";
        if (ragdoll && ragdoll->isRagdoll()) return "the character fell";
        if (level->isLevelEnded || screenDone()) return "failed";
        return nullptr;
    }
};

// Plays `scene` under the built-in player until the level's end begins. The first
// stroke or press of a control warms up: every pool and list has then seen one of
// everything. Counting starts after it, on the first try: the built-in player wins
// every level at once, so a retry or a change of scene stops the count as a fault.
Played play(const std::string& scene) {
    test::LevelWorld world;
    Played out;
    world.game.audio().setRecording(false); // as the game runs: its silent backend records nothing
    if (!world->loadSceneNow(scene)) return out;
    const int sceneHandle = world->activeScene()->handle;
    LevelState state(world.runtime());
    if (!state.alive()) return out;
    out.squatLevel = state.level->isSquatLevel;
    out.kickLevel = state.kickLevel();
    state.level->levelTime = 1e6f; // the count is about play, not the clock
    Autoplayer player(world.runtime());
    player.install();
    int fingersDown = 0;
    InputSystem& input = InputSystem::of(world.runtime());
    const int listener = input.onFingerDown([&fingersDown](const Finger&) { ++fingersDown; });
    auto stillHere = [&] { return state.alive() && world->activeScene() && world->activeScene()->handle == sceneHandle; };
    for (int frame = 0; frame < 60 * 60 && player.strokes() + player.presses() == 0 && stillHere() && !state.ended(); ++frame)
        world->step();
    if (!stillHere() || state.ended() || player.strokes() + player.presses() == 0) {
        out.how = "ended or left before the first stroke or press";
    } else {
        const int pointsBefore = state.level->CurrentPoints;
        const int squatsBefore = state.level->currentSquats;
        const int downBefore = fingersDown;
        const bool kickedBefore = state.kickLevel() && state.kick->isKicked;
        out.how = "still playing after two minutes";
        for (int frame = 0; frame < 60 * 120; ++frame) {
            std::size_t n = 0;
            {
                test::AllocationCounter counter;
                world->step();
                n = counter.count();
            }
            if (!stillHere()) {
                out.how = "the scene was left or loaded again";
                break;
            }
            if (const char* how = state.ended()) {
                out.how = how; // the frame the end began
                break;
            }
            ++out.frames;
            out.allocations += n;
            if (n && out.framesAllocating++ == 0) out.firstAllocating = frame;
        }
        if (stillHere()) {
            out.won = state.won();
            out.reached = state.level->CurrentPoints - pointsBefore;
            out.squats = state.level->currentSquats - squatsBefore;
            out.kicked = state.kickLevel() && state.kick->isKicked && !kickedBefore;
        }
        out.fingersDown = fingersDown - downBefore;
    }
    input.unsubscribe(listener);
    player.uninstall();
    return out;
}

// Every scene a player plays but the first tutorial, whose one stroke is all warm-up:
// each mechanic of play comes in two levels at least.
std::vector<std::string> playedScenes() {
    std::vector<std::string> scenes{Progression::secondTutorialScene};
    for (int n = 1; n <= Progression::levelCount; ++n) scenes.push_back(Progression::levelName(n));
    return scenes;
}

class PlayedLevelAllocation : public testing::TestWithParam<std::string> {};

TEST_P(PlayedLevelAllocation, EveryFrameOfPlayAllocatesNothing) {
    const Played p = play(GetParam());
    ASSERT_TRUE(p.won) << GetParam() << " was not won by the built-in player on its first try: " << p.how;
    EXPECT_GT(p.fingersDown, 0) << "fingers were pressed while counting";
    // What the level brings to the count: squats, the kick and its flight, or destinations reached.
    if (p.squatLevel) EXPECT_GT(p.squats, 0) << "squats were counted while counting";
    else if (p.kickLevel) EXPECT_TRUE(p.kicked) << "the ball was kicked and flew into the goal while counting";
    else EXPECT_GT(p.reached, 0) << "destinations were reached while counting";
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build is unoptimised and its runtime allocates of its own accord: the count
    // means something in the optimised build only.
    GTEST_SKIP() << p.allocations << " allocations counted in the sanitizer build";
#endif
    EXPECT_EQ(p.allocations, 0u) << p.framesAllocating << " of " << p.frames << " frames allocated, the first "
                                 << p.firstAllocating << " frames after the warm-up";
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayedLevelAllocation, testing::ValuesIn(playedScenes()),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param; });

} // namespace
} // namespace limber
