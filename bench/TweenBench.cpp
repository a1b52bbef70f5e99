// Per-frame cost of stepping running tweens and of hit-testing a UI tree.
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace limber;

void SteppingTweens(benchmark::State& state) {
    Runtime rt;
    TweenSystem& tweens = TweenSystem::of(rt);
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* o = rt.createObject("Tweened");
        // A 0.5 s move lasts 30 steps of 1/60 s, far fewer than a benchmark runs, so the tweens
        // have to loop to stay running throughout.
        Tweens::moveTo(o->transform(), {1, 2, 3}, 0.5).setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) tweens.step(1.0 / 60, 1.0 / 60);
    // One item is one tween stepped once, which makes the rates for 100 and 1,000 tweens directly
    // comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SteppingTweens)->Arg(100)->Arg(1000);

void HitTestingAScreen(benchmark::State& state) {
    Runtime rt;
    SceneObject* canvas = rt.createObject("Canvas");
    canvas->addComponent<Canvas>();
    // Ten panels with ten images each give 110 elements under the canvas.
    for (int p = 0; p < 10; ++p) {
        SceneObject* panel = rt.createObject("Panel", canvas);
        panel->addComponent<RectTransform>()->set({0, 0}, {1, 1}, {0, 0}, {-40.f * p, -20.f * p});
        for (int i = 0; i < 10; ++i) {
            SceneObject* o = rt.createObject("Image", panel);
            o->addComponent<RectTransform>()->set({0.1f * i, 0.1f * i}, {0.1f * i, 0.1f * i}, {0, 0}, {60, 60});
            o->addComponent<Image>();
        }
    }
    UiSystem& ui = UiSystem::of(rt);
    // A miss walks every element: the worst case of a touch on the 3D view.
    for (auto _ : state) benchmark::DoNotOptimize(ui.raycast({2000, 2000}));
}
BENCHMARK(HitTestingAScreen);

} // namespace
