// A template built and destroyed through the runtime, with scene loads in between:
// the input is a template file beside the game's own (which it may place, as the
// character rig's outfits do), placed by two small scenes and copied at run time;
// copies are destroyed, some at once, some at the end of a frame that loads a scene.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipAssets.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

fs::path contentCopy() {
    static const fs::path root = [] {
        const fs::path source = LIMBER_SOURCE_ASSETS;
        const fs::path copy = limber::fuzz::scratchFolder() / "template-assets";
        fs::create_directories(copy / "prefabs");
        fs::create_directories(copy / "scenes");
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "prefabs" && entry.path().filename() != "scenes")
                fs::create_symlink(entry.path(), copy / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(source / "prefabs"))
            fs::create_symlink(entry.path(), copy / "prefabs" / entry.path().filename());
        std::ofstream(copy / "scenes" / "build.json") << R"({"scenes": ["Placed", "Again"]})";
        std::ofstream(copy / "scenes" / "Placed.json")
            << R"({"objects": [{"template": "Fuzz"}, {"name": "Holder", "children": [{"template": "Fuzz"}]}]})";
        std::ofstream(copy / "scenes" / "Again.json") << R"({"objects": [{"template": "Fuzz", "position": [1, 0, 0]}]})";
        return copy;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    fuzz::quietLog();
    const fs::path assets = contentCopy();
    fuzz::writeFile(assets / "prefabs" / "Fuzz.json", data, size);
    const fs::path dataDir = fuzz::scratchFolder() / "template-data";
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    NullAudioBackend audio;
    RuntimeOptions options;
    options.dataDir = dataDir;
    options.assetsDir = assets;
    Runtime rt(options);
    registerSynthesisedClips(rt.assets());
    rt.provide<AudioBackend>(&audio);
    AudioSystem audioSystem(rt);
    rt.addSystem(&audioSystem);
    rt.loadSceneNow("Placed");
    rt.step();
    auto templ = rt.assets().loadTemplate("Fuzz");
    if (templ && templ->valid) {
        // Handles: a scene load may free what they point at.
        Ref<SceneObject> first = rt.instantiate(*templ);
        Ref<SceneObject> second = rt.instantiate(*templ, first.get());
        rt.step();
        // Queued for the end of a frame that also loads a scene, and destroyed at once.
        if (second) rt.destroy(second.get());
        for (SceneObject* root : rt.rootObjects())
            if (root->name() == "Holder") rt.destroy(root);
        rt.loadScene("Again");
        rt.step();
        if (first) rt.destroy(first.get());
        if (SceneObject* copy = rt.instantiate(*templ)) rt.destroyImmediate(copy);
        if (SceneObject* kept = rt.instantiate(*templ)) rt.destroy(kept);
        rt.loadSceneNow("Placed"); // before the queued destruction has run
        rt.runFrames(3);
    }
    rt.shutdown();
    rt.removeSystem(&audioSystem);
    return 0;
}
