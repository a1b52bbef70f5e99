// One frame of a pose level: 8 handles with 3 destinations each, the progress
// bar's tween, a handle gliding back to its limb, and the solver posing the
// character after its animator.
//   build/PoseLevelBench --benchmark_min_time=1
#include "engine/anim/FullBodyIK.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMarker.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelManager.h"
#include "game/level/TargetsManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace limber {
namespace {

namespace fs = std::filesystem;

// Builds the whole scene in its constructor, so that the benchmark loop pays for frames alone. The
// SceneObject pointers it keeps are plain pointers and are of no use after shutdown.
struct PoseLevel {
    fs::path data = fs::temp_directory_path() / ("limber-pose-bench-" + std::to_string(::getpid()));
    // options() runs here while the object is still being built and reads data, so data has to
    // stay declared above runtime.
    Runtime runtime{options()};
    TargetsManager* targets = nullptr;
    std::vector<SceneObject*> handles;

    RuntimeOptions options() const {
        RuntimeOptions o;
        o.assetsDir = LIMBER_SOURCE_ASSETS;
        o.dataDir = data;
        return o;
    }

    PoseLevel() {
        SceneObject* cameraObject = runtime.createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->addComponent<Camera>();
        cameraObject->transform().setPosition({0, 1, 3.6f});
        cameraObject->transform().setEulerAngles({0, 180, 0});

        SceneObject* rig = runtime.instantiate(*runtime.assets().loadTemplate("CharacterRig"));
        auto* ik = rig->getComponent<FullBodyIK>();
        // The order matters: entry i is driven by handle i in the loop below.
        IKEffector* effectors[] = {&ik->leftHand, &ik->rightHand, &ik->leftFoot, &ik->rightFoot, &ik->body};

        SceneObject* levelObject = runtime.createObject("Level");
        // The level stays inactive while its components are added and their fields filled in. It
        // is switched on after the last handle has been registered.
        levelObject->setActive(false);
        auto* level = levelObject->addComponent<LevelManager>();
        level->Ui_Canvas = runtime.assets().loadTemplate("Ui_Canvas");
        level->levelTime = 1e9f;
        // Equals 8 handles times 3 destinations, so it has to change together with the two loop
        // bounds below.
        level->TotalMoveablePoints = 24;
        level->Player = rig;

        SceneObject* targetsObject = runtime.createObject("Targets", levelObject);
        targets = targetsObject->addComponent<TargetsManager>();
        targets->levelManager = level;
        for (int i = 0; i < 8; ++i) {
            TargetHandler h;
            // Spreads the handles evenly from x = -0.7 for i = 0 to 0.7 for i = 7. Each bone
            // starts at the same point as its handle.
            const float x = -0.7f + 0.2f * static_cast<float>(i);
            SceneObject* handle = runtime.createObject("Handle" + std::to_string(i));
            handle->transform().setPosition({x, 1, 0.15f});
            runtime.createObject("Marker", handle)->addComponent<SpriteMarker>();
            SceneObject* bone = runtime.createObject("Bone" + std::to_string(i));
            bone->transform().setPosition({x, 1, 0.15f});
            h.targetTransform = handle;
            h.mybone = bone;
            h.SelectNmb = i;
            for (int j = 0; j < 3; ++j) {
                SceneObject* d = runtime.createObject("Destination" + std::to_string(i) + "_" + std::to_string(j));
                // Destinations stand at heights 2.0, 2.3 and 2.6, at least one unit above the
                // handle's start at 1.
                d->transform().setPosition({x, 2.f + 0.3f * static_cast<float>(j), 0.15f});
                h.Destinations.push_back(d);
            }
            // There are five effectors for eight handles, so handles 5 to 7 pull on no effector;
            // without the test the array would be read past its end.
            if (i < 5) effectors[i]->target = handle;
            handles.push_back(handle);
            targets->targets.push_back(std::move(h));
        }
        levelObject->setActive(true);
        // Runs the first frames here, outside the timed loop, so that start-up work is not
        // measured.
        runtime.runFrames(10);
    }
    // The runtime is shut down before its data directory is deleted. The error_code overload
    // reports a failed removal instead of throwing out of a destructor.
    ~PoseLevel() {
        runtime.shutdown();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
};

void BM_PoseLevelFrame(benchmark::State& state) {
    PoseLevel level;
    long long frame = 0;
    for (auto _ : state) {
        // A handle glides back to its limb while another is dragged about.
        SceneObject* gliding = level.handles[static_cast<size_t>(frame % 8)];
        // A new glide begins every 30 frames. Frames 0, 30, 60 and 90 pick handles 0, 6, 4 and 2,
        // and the cycle then repeats, so handle 7, which is dragged below, is never given a tween.
        if (frame % 30 == 0) Tweens::moveTo(gliding->transform(), {0, 1.1f, 0.15f}, 0.5);
        // The height climbs from 1.0 to 1.6 in steps of 0.1 and then drops back, so the handle is
        // somewhere new in each frame.
        level.handles[7]->transform().setPosition({0.7f, 1.f + 0.1f * static_cast<float>(frame % 7), 0.15f});
        level.runtime.step();
        ++frame;
    }
    benchmark::DoNotOptimize(level.targets->isLevelCompleted);
}
BENCHMARK(BM_PoseLevelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace limber
