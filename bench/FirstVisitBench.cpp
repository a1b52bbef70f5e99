// Every scene's first visit in one fresh process, in the order of the build list
// (the entry scene with its loading wait, the tutorials, Level1 to Level20, the
// main menu), drawn in a window as the game draws them: for each scene load_ms,
// its load, first_ms its first frame (logic, drawing, swap, glFinish), next_ms the
// median of the nine after it, and ratio the two (target: within 1.2x, and a load
// within one 60 Hz frame). One visit each: the figures of a run are of a process's
// first visits, so the benchmark runs once; run it again to see how they vary.
// The renderer is given the entry scene's request to prepare ahead, as the game's
// window gives it (prepared_in_the_wait: 1 when that was done within the wait).
//   xvfb-run -a -s "-screen 0 1280x720x24" build/FirstVisitBench 2>/dev/null
#include "app/GameApp.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "game/services/StoredKeys.h"
#include "engine/settings/StoredSettings.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/GlWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace limber {
namespace {

namespace fs = std::filesystem;
constexpr int frameWidth = 1280;
constexpr int frameHeight = 720;

double milliseconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) * 0.5;
}

struct Visit {
    std::string scene;
    double load = 0, first = 0, next = 0;
};

struct Game {
    fs::path data;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;
    bool started = false;
    Runtime& rt() { return app->runtime(); }

    Game() {
        data = fs::temp_directory_path() / ("limber-first-visit-bench-" + std::to_string(::getpid()));
        AppOptions o;
        o.headless = true; // the window below is opened as SdlApp opens it
        o.scene = "GameEntry";
        o.dataDir = data;
        o.assetsDir = LIMBER_SOURCE_ASSETS;
        app = std::make_unique<GameApp>(o);
        GlWindowSettings settings;
        settings.title = "FirstVisitBench";
        settings.width = frameWidth;
        settings.height = frameHeight;
        settings.resizable = false;
        settings.vsync = false;
        window = GlWindow::open(settings, &error);
        if (!window) return;
        renderer = std::make_unique<GlRenderer>();
        // As the game: shaders build as the first frame needs them, the rest after it.
        if (!renderer->init(false)) error = "the renderer did not start";
    }
    ~Game() {
        if (started) rt().provide<RenderPreparation>(nullptr);
        renderer.reset();
        app.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    double frame() {
        auto t0 = std::chrono::steady_clock::now();
        rt().step(1.0 / 60.0);
        renderer->render(rt(), 0, frameWidth, frameHeight);
        window->swap();
        glFinish();
        return milliseconds(t0, std::chrono::steady_clock::now());
    }
    // The first frame and the median of the nine after it.
    void frames(Visit& v) {
        std::vector<double> t;
        for (int i = 0; i < 10; ++i) t.push_back(frame());
        v.first = t[0];
        v.next = median(std::vector<double>(t.begin() + 1, t.end()));
    }
};

void FirstVisits(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
        std::vector<Visit> visits;
        // The entry scene: the window's first frame, then its consent (given) and loading wait.
        Visit entry{"GameEntry"};
        auto t0 = std::chrono::steady_clock::now();
        if (!game.app->start()) return state.SkipWithError("the game did not start");
        entry.load = milliseconds(t0, std::chrono::steady_clock::now());
        game.started = true;
        // As the window's loop: the entry scene's loading wait asks the renderer to prepare.
        game.rt().provide<RenderPreparation>(game.renderer.get());
        Screen::of(game.rt()).setSize(frameWidth, frameHeight);
        game.rt().settings().setString(StoredKeys::privacyAccepted, "Yes");
        std::vector<double> t;
        t.push_back(game.frame());
        if (!game.renderer->init()) return state.SkipWithError("the renderer's shaders do not build");
        for (int i = 1; i < 10; ++i) t.push_back(game.frame());
        entry.first = t[0];
        entry.next = median(std::vector<double>(t.begin() + 1, t.end()));
        visits.push_back(entry);
        // The rest of the wait (1 s, then 5 s of loading), short of the entry's own scene change.
        for (int i = 10; i < 60 * 6 + 30; ++i) game.frame();
        // 1 when what the loading wait asked the renderer to prepare was done before the wait's end.
        state.counters["prepared_in_the_wait"] = game.renderer->preparedAhead() ? 1 : 0;
        const std::vector<std::string> scenes = game.rt().buildList();
        for (size_t s = 1; s < scenes.size(); ++s) {
            Visit v{scenes[s]};
            auto l0 = std::chrono::steady_clock::now();
            if (!game.rt().loadSceneNow(v.scene)) return state.SkipWithError(("no scene " + v.scene).c_str());
            v.load = milliseconds(l0, std::chrono::steady_clock::now());
            game.frames(v);
            visits.push_back(v);
        }
        double worst = 0, worstLoad = 0;
        for (const Visit& v : visits) {
            state.counters[v.scene + "_load_ms"] = v.load;
            state.counters[v.scene + "_first_ms"] = v.first;
            state.counters[v.scene + "_next_ms"] = v.next;
            state.counters[v.scene + "_ratio"] = v.first / v.next;
            worst = std::max(worst, v.first / v.next);
            if (v.scene != "GameEntry") worstLoad = std::max(worstLoad, v.load);
        }
        state.counters["worst_ratio"] = worst;
        state.counters["worst_load_ms"] = worstLoad;
    }
}
BENCHMARK(FirstVisits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace limber
