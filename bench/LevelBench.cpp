// The game as it runs headless (GameApp with its services, content and clips):
// a warm load of every real scene, and frames of a real level, idle and under
// the built-in player. Logic only, no drawing.
//   build/LevelBench --benchmark_min_time=1 2>/dev/null
#include "app/GameApp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/BodyMeshCache.h"
#include "game/level/LevelManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace limber {
namespace {

namespace fs = std::filesystem;

struct Game {
    fs::path data;
    std::unique_ptr<GameApp> app;
    explicit Game(const std::string& scene, bool autoplay = false) {
        static int made = 0;
        data = fs::temp_directory_path() / ("limber-level-bench-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        AppOptions o;
        o.headless = true;
        o.autoplay = autoplay;
        o.scene = scene;
        o.dataDir = data;
        o.assetsDir = LIMBER_SOURCE_ASSETS;
        app = std::make_unique<GameApp>(o);
        if (!app->start()) app.reset();
    }
    ~Game() {
        app.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    Runtime& rt() { return app->runtime(); }
};

// Loading a scene again, as a restart or the next level does: the content is
// parsed and the body built by the first load.
void BM_LoadScene(benchmark::State& state) {
    Game game("GameEntry");
    if (!game.app) return state.SkipWithError("the game did not start");
    const auto& scenes = game.rt().buildList();
    const auto index = static_cast<size_t>(state.range(0));
    if (index >= scenes.size()) return state.SkipWithError("no such scene");
    const std::string name = scenes[index];
    state.SetLabel(name);
    game.rt().loadSceneNow(name);
    game.rt().step();
    const int builds = BodyMeshCache::builds();
    for (auto _ : state) {
        game.rt().loadSceneNow(name);
        game.rt().step(); // the first frame after the load: its components start
    }
    state.counters["bodies_built"] = BodyMeshCache::builds() - builds;
}
BENCHMARK(BM_LoadScene)->DenseRange(0, 23)->Unit(benchmark::kMillisecond);

// The Wardrobe loaded again: every character record on a character of its own (12),
// and the frame after it; then a frame of it, logic only.
void BM_LoadWardrobe(benchmark::State& state) {
    Game game("GameEntry");
    if (!game.app) return state.SkipWithError("the game did not start");
    game.rt().loadSceneNow("Wardrobe");
    game.rt().step();
    for (auto _ : state) {
        game.rt().loadSceneNow("Wardrobe");
        game.rt().step();
    }
    state.counters["characters"] = static_cast<double>(game.rt().findObjectsOfType<Animator>().size());
}
BENCHMARK(BM_LoadWardrobe)->Unit(benchmark::kMillisecond);

// A logic frame of the Wardrobe with its first N characters kept (the others' spots
// destroyed after the load): the difference between two counts is what a character costs.
void BM_WardrobeFrame(benchmark::State& state) {
    Game game("Wardrobe");
    if (!game.app) return state.SkipWithError("the game did not start");
    const auto keep = static_cast<size_t>(state.range(0));
    size_t spots = 0;
    for (SceneObject* o : game.rt().allObjects())
        if (o->name().ends_with(" Spot") && spots++ >= keep) game.rt().destroy(o);
    game.rt().runFrames(60);
    state.counters["characters"] = static_cast<double>(game.rt().findObjectsOfType<Animator>().size());
    for (auto _ : state) game.rt().step();
}
BENCHMARK(BM_WardrobeFrame)->Arg(12)->Arg(6)->Arg(0)->Unit(benchmark::kMicrosecond);

// One frame of Level20 with nobody playing: the countdown, the character idling, the UI.
void BM_Level20IdleFrame(benchmark::State& state) {
    Game game("Level20");
    if (!game.app) return state.SkipWithError("the game did not start");
    auto* level = game.rt().findObjectOfType<LevelManager>();
    if (level) level->levelTime = 1e9f;
    game.rt().runFrames(60);
    for (auto _ : state) game.rt().step();
}
BENCHMARK(BM_Level20IdleFrame)->Unit(benchmark::kMicrosecond);

// Frames of Level20 under the built-in player: strokes, destinations reached,
// and the level's end and the next scene when it gets there.
void BM_Level20AutoplayFrame(benchmark::State& state) {
    Game game("Level20", true);
    if (!game.app) return state.SkipWithError("the game did not start");
    for (auto _ : state) game.rt().step();
}
BENCHMARK(BM_Level20AutoplayFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace limber
