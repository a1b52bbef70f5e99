// The shop: opening it the first time in a run (the template copied, the
// preview character dressed, every item picture rendered offscreen), opening
// it again, and a frame with the shop open, which counts heap allocations.
// Needs a display for the renderer (xvfb-run).
//   xvfb-run -a build/ShopBench --benchmark_min_time=1
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/render/OffscreenCapture.h"
#include "engine/scene/AssetLibrary.h"
#include "game/level/LevelManager.h"
#include "game/ui/UiManager.h"
#include "platform/sdl/OffscreenRenderer.h"

#include <atomic>
#include "support/HeapCount.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include "platform/sdl/GlApi.h"
#include <filesystem>
#include <new>
#include <unistd.h>

namespace limber {
namespace {

namespace fs = std::filesystem;

OffscreenRenderer* gl() {
    static std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::create(nullptr);
    return renderer.get();
}

// A boy's level on the game's own level template, through its first frame.
struct Level {
    fs::path data = fs::temp_directory_path() / ("limber-shop-bench-" + std::to_string(::getpid()));
    Runtime runtime{options()};

    RuntimeOptions options() const {
        RuntimeOptions o;
        o.dataDir = data;
        return o;
    }
    Level() {
        if (gl()) runtime.provide<OffscreenCapture>(&gl()->renderer());
        SceneObject* holder = runtime.createObject("Holder");
        holder->setActive(false);
        SceneObject* level = runtime.instantiate(*runtime.assets().loadTemplate("PoseLevel"), holder);
        level->getComponent<LevelManager>()->IsBoy = true;
        holder->setActive(true);
        runtime.step();
        if (gl()) gl()->draw(runtime, 1280, 720, true);
    }
    ~Level() {
        runtime.shutdown();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    UiManager& ui() { return *instanceOf<UiManager>(); }
};

void BM_FirstOpening(benchmark::State& state) {
    if (!gl()) return state.SkipWithError("no OpenGL context");
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        state.ResumeTiming();
        level->ui().OnCLickShopBtn();
        glFinish(); // the pictures are drawn, not only asked for
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOpening)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Reopening(benchmark::State& state) {
    if (!gl()) return state.SkipWithError("no OpenGL context");
    Level level;
    level.ui().OnCLickShopBtn();
    for (auto _ : state) {
        state.PauseTiming();
        level.ui().OnCloseShop();
        state.ResumeTiming();
        level.ui().OnCLickShopBtn();
    }
}
BENCHMARK(BM_Reopening)->Unit(benchmark::kMicrosecond);

// A whole frame: the game's step and, with a renderer, the drawing of the level,
// the preview character's picture and the shop's screen.
void BM_FrameWithTheShopOpen(benchmark::State& state) {
    Level level;
    level.ui().OnCLickShopBtn();
    auto frame = [&] {
        level.runtime.step();
        if (gl()) gl()->draw(level.runtime, 1280, 720, false);
    };
    for (int i = 0; i < 30; ++i) frame(); // settle: panels, first frames, GPU caches
    long long before = bench::heapAllocations();
    for (auto _ : state) frame();
    if (gl()) glFinish();
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::heapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithTheShopOpen)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace limber
