// The shared clips are made at start; the whole set should stay well under 50 ms.
#include <benchmark/benchmark.h>

#include "engine/audio/ClipSynth.h"

static void makeAllSharedClips(benchmark::State& state) {
    for (auto _ : state) {
        auto clips = limber::ClipSynth::makeAll();
        benchmark::DoNotOptimize(clips);
    }
}
BENCHMARK(makeAllSharedClips)->Unit(benchmark::kMillisecond);
