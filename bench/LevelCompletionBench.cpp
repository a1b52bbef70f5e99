// A frame of game logic in the busiest level while it celebrates: the slam-dunk
// level with its kinematic ragdoll, the basketball flying into the hoop and
// bouncing, confetti, the progress and coin tweens, the dance, and the
// level-complete panel with its flying coins. Also the physics step of that
// level on its own, with the heap allocations it makes once warmed up.
//   build/LevelCompletionBench --benchmark_min_time=2
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/LevelManager.h"
#include "game/level/TargetsManager.h"
#include "game/ui/UiManager.h"

#include "support/HeapCount.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>

namespace limber {
namespace {

namespace fs = std::filesystem;

constexpr const char* heaviest = "Level19";

struct CompletingLevel {
    fs::path data = fs::temp_directory_path() / ("limber-completion-bench-" + std::to_string(::getpid()));
    Runtime runtime{options()};

    RuntimeOptions options() const {
        RuntimeOptions o;
        o.assetsDir = LIMBER_SOURCE_ASSETS;
        o.dataDir = data;
        return o;
    }
    ~CompletingLevel() {
        runtime.shutdown();
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }

    // The level loaded and its pose just completed: the celebration starts on the next frame.
    void restart() {
        runtime.loadSceneNow(heaviest);
        runtime.runFrames(3);
        auto* level = runtime.findObjectOfType<LevelManager>();
        level->CurrentPoints = level->TotalMoveablePoints;
        runtime.runFrames(1);
    }
    bool over() const {
        UiManager* ui = instanceOf<UiManager>();
        return runtime.time().frameCount > 0 && ui && ui->LevelComplete && ui->LevelComplete->activeInHierarchy() &&
               !(ui->moveableCoins && ui->moveableCoins->transform().children().size() &&
                 ui->moveableCoins->transform().children().back()->sceneObject().activeSelf());
    }
};

void BM_CompletionSequenceFrame(benchmark::State& state) {
    CompletingLevel l;
    l.restart();
    long long frames = 0, sequences = 1;
    for (auto _ : state) {
        l.runtime.step();
        ++frames;
        if (l.over()) {
            state.PauseTiming();
            l.restart();
            ++sequences;
            state.ResumeTiming();
        }
    }
    state.counters["frames_per_sequence"] = static_cast<double>(frames) / static_cast<double>(sequences);
}
BENCHMARK(BM_CompletionSequenceFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelPhysicsStep(benchmark::State& state) {
    CompletingLevel l;
    l.restart();
    l.runtime.runFrames(120); // the ball is in the hoop and bouncing; everything has been built once
    PhysicsWorld& physics = PhysicsWorld::of(l.runtime);
    long long before = bench::heapAllocations();
    long long steps = 0;
    for (auto _ : state) {
        physics.stepOnce();
        ++steps;
    }
    state.counters["allocations_per_step"] = static_cast<double>(bench::heapAllocations() - before) / static_cast<double>(steps);
}
BENCHMARK(BM_LevelPhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace limber
