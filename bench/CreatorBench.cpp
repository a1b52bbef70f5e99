// The character creator: a pick on the colour square (the output strip
// refilled and applied, the material written), a hue change (the square
// refilled too), one spinner frame, and opening the screen.
//   build/CreatorBench --benchmark_min_time=1
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/character/OutfitSystem.h"
#include "game/creator/CharacterSpinner.h"
#include "game/creator/ColorPickerControl.h"
#include "game/creator/DemoCharacterCreator.h"
#include "game/creator/SVImageControl.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace limber {
namespace {

namespace fs = std::filesystem;

struct CreatorScreen {
    fs::path data = fs::temp_directory_path() / ("limber-creator-bench-" + std::to_string(::getpid()));
    Runtime runtime{options()};
    ColorPickerControl* picker = nullptr;
    SVImageControl* square = nullptr;
    CharacterSpinner* spinner = nullptr;
    DemoCharacterCreator* creator = nullptr;

    CreatorScreen() {
        if (!runtime.loadSceneNow("CharacterCreator")) throw std::runtime_error("no creator scene");
        runtime.runFrames(2);
        picker = runtime.findObjectOfType<ColorPickerControl>();
        square = runtime.findObjectOfType<SVImageControl>();
        spinner = runtime.findObjectOfType<CharacterSpinner>();
        creator = runtime.findObjectOfType<DemoCharacterCreator>();
        creator->IndexUp("Top");
        runtime.step();
        creator->SetColorPickerObject("Top");
    }
    ~CreatorScreen() {
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    RuntimeOptions options() const {
        RuntimeOptions o;
        o.assetsDir = LIMBER_SOURCE_ASSETS;
        o.dataDir = data;
        return o;
    }
};

void BM_PickOnSquare(benchmark::State& state) {
    CreatorScreen screen;
    Rect r = screen.square->sceneObject().getComponent<RectTransform>()->screenRect();
    float t = 0;
    for (auto _ : state) {
        t = t > 1 ? 0 : t + 0.01f;
        glm::vec2 at = r.min() + r.size() * glm::vec2(t, 1 - t);
        screen.square->UpdateColor({0, at, at, {0, 0}});
        benchmark::DoNotOptimize(screen.picker->currentSat);
    }
}
BENCHMARK(BM_PickOnSquare)->Unit(benchmark::kMicrosecond);

void BM_HueChange(benchmark::State& state) {
    CreatorScreen screen;
    Slider* slider = screen.picker->hueSlider.get();
    float h = 0;
    for (auto _ : state) {
        h = h > 1 ? 0 : h + 0.01f;
        slider->setValue(h); // the change event refills the square and the strip
        benchmark::DoNotOptimize(screen.picker->currentHue);
    }
}
BENCHMARK(BM_HueChange)->Unit(benchmark::kMicrosecond);

void BM_SpinnerFrame(benchmark::State& state) {
    CreatorScreen screen;
    for (auto _ : state) {
        screen.spinner->spinDir = 12; // a fast spin every frame: rotation, decay and the dizzy rule
        screen.spinner->onUpdate();
        benchmark::DoNotOptimize(screen.spinner->spinDir);
    }
}
BENCHMARK(BM_SpinnerFrame)->Unit(benchmark::kMicrosecond);

// From the request to the screen's first drawn frame: the scene built, the
// look loaded, the picker's textures made.
void BM_OpenCreator(benchmark::State& state) {
    CreatorScreen screen;
    for (auto _ : state) {
        screen.runtime.loadSceneNow("CharacterCreator");
        screen.runtime.step();
        benchmark::DoNotOptimize(screen.runtime.objectCount());
    }
}
BENCHMARK(BM_OpenCreator)->Unit(benchmark::kMillisecond);

// The same in a fresh runtime each time: scene and templates parsed, nothing of an earlier load to reuse
// but what the process keeps (built meshes).
void BM_OpenCreatorFreshRuntime(benchmark::State& state) {
    for (auto _ : state) {
        CreatorScreen screen;
        benchmark::DoNotOptimize(screen.picker);
    }
}
BENCHMARK(BM_OpenCreatorFreshRuntime)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace limber
