// Loading a scene file of 1,000 objects with 3 components each, and stepping frames of it.
//   build/SceneBench --benchmark_min_time=1
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace limber {
namespace {

// Both hooks are empty, so component code adds next to nothing to a measured frame.
struct BenchIdle : Component {
    int value = 0;
    float speed = 0;
    void onUpdate() override {}
    void onLateUpdate() override {}
};

LIMBER_COMPONENT(BenchIdle) { type.field("value", &BenchIdle::value).field("speed", &BenchIdle::speed); }

namespace fs = std::filesystem;

// The process id in the directory name keeps two runs at the same time from sharing or deleting
// each other's files.
struct BenchAssets {
    fs::path root;
    fs::path data;
    BenchAssets() {
        root = fs::temp_directory_path() / ("limber-bench-" + std::to_string(::getpid()));
        // Only the path is set here. Since it lies under root, whatever a Runtime writes there
        // goes away with the rest in the destructor.
        data = root / "data";
        fs::create_directories(root / "assets" / "scenes");
        nlohmann::json objects = nlohmann::json::array();
        // Object i stands at x = i and has components with value 0, 1 and 2, which makes 3,000
        // components in the file.
        for (int i = 0; i < 1000; ++i) {
            nlohmann::json comps = nlohmann::json::array();
            for (int k = 0; k < 3; ++k) comps.push_back({{"type", "BenchIdle"}, {"fields", {{"value", k}, {"speed", 1.5}}}});
            objects.push_back({{"name", "Object" + std::to_string(i)}, {"position", {i, 0, 0}}, {"components", comps}});
        }
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a Runtime can read it.
        std::ofstream(root / "assets" / "scenes" / "Big.json") << nlohmann::json{{"objects", objects}}.dump();
        std::ofstream(root / "assets" / "scenes" / "build.json") << R"({"scenes": ["Big"]})";
    }
    ~BenchAssets() {
        // With an error_code, remove_all reports a failure instead of throwing. An exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    RuntimeOptions options() const {
        RuntimeOptions o;
        o.assetsDir = root / "assets";
        o.dataDir = data;
        return o;
    }
};

// The files are written on the first call and removed at program exit, so the benchmarks share one
// copy.
BenchAssets& assets() {
    static BenchAssets a;
    return a;
}

// Read, parse and build the file (a fresh content library each time).
void BM_LoadSceneCold(benchmark::State& state) {
    for (auto _ : state) {
        // Creating and destroying the Runtime happen with the clock stopped, so only loadSceneNow
        // is timed.
        state.PauseTiming();
        auto rt = std::make_unique<Runtime>(assets().options());
        state.ResumeTiming();
        rt->loadSceneNow("Big");
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSceneCold)->Unit(benchmark::kMillisecond);

// Build the already-parsed scene again, replacing the loaded one.
void BM_LoadSceneWarm(benchmark::State& state) {
    Runtime rt(assets().options());
    // This untimed load takes the cost of reading and parsing, which leaves the loop with repeat
    // loads.
    rt.loadSceneNow("Big");
    for (auto _ : state) rt.loadSceneNow("Big");
}
BENCHMARK(BM_LoadSceneWarm)->Unit(benchmark::kMillisecond);

void BM_StepFrame(benchmark::State& state) {
    Runtime rt(assets().options());
    rt.loadSceneNow("Big");
    // Two frames run untimed, so work done only in a scene's first frames stays out of the result.
    rt.runFrames(2);
    for (auto _ : state) rt.step();
}
BENCHMARK(BM_StepFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace limber
