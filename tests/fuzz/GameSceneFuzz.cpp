// The whole game on a mutated scene: the input replaces the first level's
// file in a copy of the game's content, and the game loads it headless and
// plays a few frames with its real services (simulated ads, local app
// services, no audio device).
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipAssets.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "platform/SdkPump.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/appservices/LocalAppServices.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/FakeDeviceServices.h"

#include <memory>

namespace {

namespace fs = std::filesystem;

// The game's content with every file linked in, scenes one by one so that one of them can be replaced.
fs::path contentCopy() {
    static const fs::path root = [] {
        const fs::path source = LIMBER_SOURCE_ASSETS;
        const fs::path copy = limber::fuzz::scratchFolder() / "assets";
        fs::create_directories(copy / "scenes");
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), copy / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(source / "scenes"))
            fs::create_symlink(entry.path(), copy / "scenes" / entry.path().filename());
        fs::remove(copy / "scenes" / "Level1.json");
        return copy;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace limber;
    fuzz::quietLog();
    const fs::path assets = contentCopy();
    fuzz::writeFile(assets / "scenes" / "Level1.json", data, size);
    const fs::path dataDir = fuzz::scratchFolder() / "data";
    std::error_code ec;
    fs::remove_all(dataDir, ec);

    FakeDeviceServices device;
    NullAudioBackend audio;
    SimulatedAdNetworkOptions adOptions;
    adOptions.autoClose = true;
    SimulatedAdNetwork ads(AdNetworkConfig{}, adOptions);
    LocalAppServicesOptions serviceOptions;
    serviceOptions.dataFolder = dataDir;
    LocalAppServices services(serviceOptions);
    {
        RuntimeOptions options;
        options.dataDir = dataDir;
        options.assetsDir = assets;
        Runtime rt(options);
        rt.provide<DeviceServices>(&device);
        rt.provide<AdSdk>(&ads);
        rt.provide<AppServicesSdk>(&services);
        SdkPump pump(rt, &ads, &services);
        rt.addSystem(&pump);
        registerSynthesisedClips(rt.assets());
        rt.provide<AudioBackend>(&audio);
        AudioSystem audioSystem(rt);
        rt.addSystem(&audioSystem);
        if (rt.loadSceneNow("Level1"))
            for (int frame = 0; frame < 30 && !rt.quitRequested(); ++frame) rt.step();
        rt.shutdown();
        rt.removeSystem(&audioSystem);
        rt.removeSystem(&pump);
    }
    return 0;
}
