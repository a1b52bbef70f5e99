// One frame of the character rig's animation: the animator sampling its idle
// and the full-body solver reaching four limb targets and the body target.
//   build/AnimBench --benchmark_min_time=1
#include "engine/core/RuntimeOptions.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/FullBodyIK.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace limber {
namespace {

namespace fs = std::filesystem;

// Builds a character rig in a runtime of its own and times its animator and solver together, then
// each alone. Every benchmark constructs its own fixture before its loop, so loading the rig and
// placing the goals stay out of the measured time. The loops call the components directly and
// never step the runtime. A failed load leaves the rig null, which each benchmark checks before it
// touches the other pointers.
struct RigBench {
    // The process id keeps two runs at the same time out of each other's directory.
    fs::path data = fs::temp_directory_path() / ("limber-animbench-" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> runtime;
    SceneObject* rig = nullptr;
    Animator* animator = nullptr;
    FullBodyIK* ik = nullptr;

    RigBench() {
        RuntimeOptions options;
        options.dataDir = data;
        runtime = std::make_unique<Runtime>(options);
        auto templ = runtime->assets().loadTemplate("CharacterRig");
        if (!templ || !templ->valid) return;
        rig = runtime->instantiate(*templ);
        animator = rig->getComponent<Animator>();
        ik = rig->getComponent<FullBodyIK>();
        auto goal = [&](glm::vec3 at) {
            SceneObject* o = runtime->createObject("Goal");
            o->transform().setPosition(at);
            return Ref<SceneObject>(o);
        };
        ik->leftHand.target = goal({-0.45f, 1.7f, 0.2f});
        ik->rightHand.target = goal({0.4f, 1.2f, 0.35f});
        ik->leftFoot.target = goal({-0.15f, 0.3f, 0.3f});
        ik->rightFoot.target = goal({0.12f, 0.08f, -0.1f});
        ik->body.target = goal({-0.2f, 1.45f, 0.1f});
        animator->play("Idle");
    }
    ~RigBench() {
        // The runtime goes first, so that it no longer exists when its data directory is deleted.
        runtime.reset();
        std::error_code ec;
        // With the error code a failed removal is ignored; a filesystem exception leaving a
        // destructor would end the process.
        fs::remove_all(data, ec);
    }
};

void BM_RigAnimatorAndIK(benchmark::State& state) {
    RigBench bench;
    if (!bench.rig) return state.SkipWithError("CharacterRig could not be loaded");
    for (auto _ : state) {
        // A fixed step, whatever the real time taken: 60 iterations pass one second to the
        // animator.
        bench.animator->update(1.0 / 60);
        bench.ik->solve();
        // Makes the compiler treat memory as read here, so the writes before it cannot be
        // optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RigAnimatorAndIK);

void BM_RigAnimatorOnly(benchmark::State& state) {
    RigBench bench;
    if (!bench.rig) return state.SkipWithError("CharacterRig could not be loaded");
    for (auto _ : state) {
        bench.animator->update(1.0 / 60);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RigAnimatorOnly);

void BM_RigIKOnly(benchmark::State& state) {
    RigBench bench;
    if (!bench.rig) return state.SkipWithError("CharacterRig could not be loaded");
    for (auto _ : state) {
        // No animator update runs between solves, and the goals stay where the constructor put
        // them.
        bench.ik->solve();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RigIKOnly);

} // namespace
} // namespace limber
