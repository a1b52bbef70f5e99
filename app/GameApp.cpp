#include "app/GameApp.h"

#include "app/DataFolderCheck.h"
#include "app/RecordTool.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipAssets.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeOptions.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Screen.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/settings/DataFolderLock.h"
#include "engine/settings/DurableFile.h"
#include "engine/settings/StoredSettings.h"
#include "game/frame/ArrivalProgress.h"
#include "game/frame/GameEnteryPoint.h"
#include "game/automation/Autoplayer.h"
#include "platform/SdkPump.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/appservices/CrashReporter.h"
#include "platform/appservices/LocalAppServices.h"
#include "platform/device/LinuxDeviceServices.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/SdlApp.h"
#ifdef __EMSCRIPTEN__
#include "engine/render/Camera.h"
#include "game/level/TargetsManager.h"
#include "platform/web/WebPage.h"
#include <cstdlib>
#endif

#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <cstdio>
#include <optional>

namespace limber {

namespace {
std::atomic<bool> stopSignal{false};
void onSignal(int) { stopSignal = true; }
} // namespace

struct GameApp::Parts {
    // Declared first so that it is let go last, after the runtime's final flush.
    std::optional<DataFolderLock> dataLock;
    std::shared_ptr<ConsoleLogSink> console = std::make_shared<ConsoleLogSink>();
    std::shared_ptr<FileLogSink> file;
    std::unique_ptr<LinuxDeviceServices> device;
    std::unique_ptr<NullAudioBackend> nullAudio;
    std::unique_ptr<AudioBackend> mixer;
    std::unique_ptr<DeferredAudioBackend> deferredAudio; // forwards to the mixer once it opens
    std::unique_ptr<AudioSystem> audioSystem;
    std::unique_ptr<SimulatedAdNetwork> ads;
    std::unique_ptr<LocalAppServices> appServices;
    std::unique_ptr<SdkPump> sdkPump;
    std::unique_ptr<CrashSceneNote> crashSceneNote;
    std::function<void()> startClipSynthesis;
    std::unique_ptr<Runtime> runtime;
    // These go before the runtime they are installed in.
    std::unique_ptr<Autoplayer> autoplayer;
    std::unique_ptr<AdOverlay> adOverlay;
    std::unique_ptr<RecordTool> recordTool;
    // Where there are no threads (the browser) the clips are made one per frame, in this order.
    std::size_t clipsMade = 0;
};

GameApp::GameApp(AppOptions options) : options_(std::move(options)), parts_(std::make_unique<Parts>()) {}

GameApp::~GameApp() {
    parts_->autoplayer.reset();
    parts_->adOverlay.reset();
    parts_->recordTool.reset();
    parts_->runtime.reset();
    Log::removeSink(parts_->console);
    if (parts_->file) Log::removeSink(parts_->file);
}

Runtime& GameApp::runtime() { return *parts_->runtime; }

bool GameApp::start() {
    Log::addSink(parts_->console);
    if (!options_.logFile.empty()) {
        parts_->file = std::make_shared<FileLogSink>(options_.logFile);
        if (!parts_->file->isOpen()) {
            std::fprintf(stderr, "limber: cannot write the log file %s (%s)\n", options_.logFile.c_str(),
                         parts_->file->openError().c_str());
            return false;
        }
        Log::addSink(parts_->file);
    }
    if (!options_.assetsDir.empty() && !std::filesystem::is_directory(options_.assetsDir)) {
        std::fprintf(stderr, "limber: --assets %s: %s\n", options_.assetsDir.string().c_str(),
                     std::filesystem::exists(options_.assetsDir) ? "is not a folder" : "no such folder");
        return false;
    }
    if (!options_.remoteConfig.empty() && !std::filesystem::exists(options_.remoteConfig))
        Log::warning("Remote config " + options_.remoteConfig.string() +
                     " does not exist (yet): the remote values keep their defaults until it appears");
    RuntimeOptions ro;
    ro.dataDir = options_.dataDir.empty() ? StoredSettings::defaultDataDir() : options_.dataDir;
    if (auto problem = dataFolderProblem(ro.dataDir)) {
        if (options_.dataDir.empty())
            std::fprintf(stderr, "limber: the data folder %s %s; give one with --data-dir\n", ro.dataDir.string().c_str(),
                         problem->c_str());
        else
            std::fprintf(stderr, "limber: --data-dir %s %s; name a folder (a missing one is created)\n",
                         ro.dataDir.string().c_str(), problem->c_str());
        return false;
    }
    std::string lockProblem;
    parts_->dataLock = DataFolderLock::acquire(ro.dataDir, 0.0, &lockProblem);
    if (!parts_->dataLock) {
        std::fprintf(stderr, "limber: %s; a second game cannot play on the same data folder (quit the other one or "
                             "use another --data-dir)\n", lockProblem.c_str());
        return false;
    }
    if (int removed = DurableFile::removeLeftovers(ro.dataDir))
        Log::info("Data folder: removed " + std::to_string(removed) + " temporary file(s) left by an interrupted write");
    ro.assetsDir = options_.assetsDir;
    parts_->runtime = std::make_unique<Runtime>(ro);
    Runtime& rt = *parts_->runtime;

    LinuxDeviceServicesDef deviceDef;
    deviceDef.forcedOnline = options_.forcedOnline;
#ifdef __EMSCRIPTEN__
    deviceDef.probe = [] {
        return WebPage::online() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    };
    deviceDef.launcher = &WebPage::openInNewTab;
#endif
    parts_->device = std::make_unique<LinuxDeviceServices>(deviceDef);
    rt.provide<DeviceServices>(parts_->device.get());

    std::filesystem::path adsConfig =
        options_.adsConfig.empty() ? ro.dataDir / AdNetworkConfig::fileName : options_.adsConfig;
    SimulatedAdNetworkOptions adOptions;
    adOptions.autoClose = options_.headless;
    // Banners as wide as the screen, in the units a phone of this shape would have.
    adOptions.screenWidth = options_.portrait ? 360 : 640;
    adOptions.screenHeight = options_.portrait ? 640 : 360;
    parts_->ads = std::make_unique<SimulatedAdNetwork>(AdNetworkConfig::loadFile(adsConfig), adOptions);
    LocalAppServicesOptions serviceOptions;
    serviceOptions.dataFolder = ro.dataDir;
    serviceOptions.remoteConfigFile = options_.remoteConfig;
    parts_->appServices = std::make_unique<LocalAppServices>(serviceOptions);
    rt.provide<AdSdk>(parts_->ads.get());
    parts_->adOverlay = std::make_unique<AdOverlay>(rt, *parts_->ads);
    rt.provide<AppServicesSdk>(parts_->appServices.get());
    parts_->sdkPump = std::make_unique<SdkPump>(rt, parts_->ads.get(), parts_->appServices.get());
    rt.addSystem(parts_->sdkPump.get());
    parts_->crashSceneNote = std::make_unique<CrashSceneNote>(rt);
    rt.addSystem(parts_->crashSceneNote.get());

    // In a window the clips' threads start after the first frame, leaving the cores to the window's start.
    parts_->startClipSynthesis = registerSynthesisedClips(rt.assets(), options_.headless);
    if (options_.headless) {
        parts_->nullAudio = std::make_unique<NullAudioBackend>();
        rt.provide<AudioBackend>(parts_->nullAudio.get());
    } else {
        // The device opens after the first frame (see run); what the first scene
        // plays on arrival waits for it and is heard.
        parts_->deferredAudio = std::make_unique<DeferredAudioBackend>();
        rt.provide<AudioBackend>(parts_->deferredAudio.get());
    }
    parts_->audioSystem = std::make_unique<AudioSystem>(rt);
    rt.addSystem(parts_->audioSystem.get());

    if (options_.portrait) Screen::of(rt).setSize(720, 1280);
    if (options_.autoplay) {
        parts_->autoplayer = std::make_unique<Autoplayer>(rt);
        parts_->autoplayer->install();
    }
    if (!options_.wearRecord.empty() || !options_.saveRecords.empty())
        parts_->recordTool = std::make_unique<RecordTool>(rt, options_);
    for (const auto& click : options_.clicks) ScriptedPointer::of(rt).clickAt(click.time, click.path);
    for (const auto& p : options_.presses) ScriptedPointer::of(rt).pressWidgetAt(p.time, p.path, {p.fromX, p.fromY});
    // A stroke of a third of a second: a quick swipe, as a thumb makes.
    for (const auto& d : options_.drags)
        ScriptedPointer::of(rt).dragWidgetAt(d.time, d.path, {d.fromX, d.fromY}, {d.toX, d.toY}, 1.0 / 3.0);

    std::string first = options_.scene;
    const auto& scenes = rt.buildList();
    if (scenes.empty()) {
        Log::error("The build list of " + rt.assets().root().string() + " has no scenes (scenes/build.json)");
        return false;
    }
    if (first.empty()) first = scenes.front();
    // Scenes outside the build list (the character creator, the wardrobe) open by name too.
    if (std::find(scenes.begin(), scenes.end(), first) == scenes.end() && !rt.assets().loadScene(first)) {
        std::string names;
        for (const std::string& s : scenes) names += (names.empty() ? "" : ", ") + s;
        Log::error("Scene \"" + first + "\" is neither in the build list nor a scene file; the build list: " + names);
        return false;
    }
    if (first != scenes.front()) startPastEntry(scenes.front(), first);
    return rt.loadSceneNow(first);
}

// The game reaches a later scene with the entry scene's managers alive and past
// their first frame, and with its services started; a start there gets the same.
void GameApp::startPastEntry(const std::string& entry, const std::string& scene) {
    Runtime& rt = *parts_->runtime;
    if (!rt.loadSceneNow(entry)) {
        Log::warning("The entry scene " + entry + " did not load: " + scene + " starts without what it sets up");
        return;
    }
    GameEnteryPoint* gate = rt.findObjectOfType<GameEnteryPoint>(true);
    if (!gate) return;
    // Before the managers' first frame, which reads the progress.
    if (storeArrivalProgress(rt.settings(), scene))
        Log::info("The stored progress now leads to " + scene + ", as if play had brought you there");
    Log::info("Starting in " + scene + " past the entry scene's consent panel and loading wait");
    gate->StartElsewhere();
    rt.step();
}

int GameApp::run() {
    if (!options_.headless) {
        std::string why = SdlApp::missingDisplay();
        if (!why.empty()) {
            std::fprintf(stderr, "limber: %s; run with --headless to play without a window\n", why.c_str());
            return 2;
        }
    }
    if (!start()) return 1;
    // A stop signal ends the run cleanly: the quit moments run and settings are flushed.
    // A hang-up (the terminal closed, a session ended) is one too. SDL, started later,
    // keeps a handler it finds in place, so the windowed loop watches the same flag.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, onSignal);
    if (options_.headless) {
        if (!options_.screenshots.empty()) Log::warning("--screenshot needs the window; ignored with --headless");
        return runHeadless();
    }
    WindowOptions window;
    window.portrait = options_.portrait;
    window.fixedStep = options_.fixedStep;
    window.maxSeconds = options_.seconds;
    for (const auto& shot : options_.screenshots) window.screenshots.push_back({shot.path, shot.time});
    window.stop = &stopSignal;
    window.afterFirstFrame = [this] {
#ifndef __EMSCRIPTEN__
        parts_->startClipSynthesis();
#endif
        parts_->mixer = MixerAudioBackend::openOrSilent();
        parts_->deferredAudio->attach(*parts_->mixer);
    };
#ifdef __EMSCRIPTEN__
    window.afterFrame = [this] {
        if (parts_->clipsMade >= ClipSynth::clipNames.size()) return;
        // A clip asked for before its turn was made then, and this finds it done.
        auto clip = parts_->runtime->assets().get<AudioClip>(std::string(ClipSynth::clipNames[parts_->clipsMade++]));
        if (clip) clip->samples();
    };
    // "handle:N" and "ring:N": target N's handle and its next ring in a level; otherwise the
    // UI element whose path ends so, at that fraction of its rectangle.
    WebPage::setLocator([this](std::string_view what, float fx, float fy, float& x, float& y) {
        Runtime& rt = *parts_->runtime;
        const bool handle = what.starts_with("handle:"), ring = what.starts_with("ring:");
        if (handle || ring) {
            auto* targets = rt.findObjectOfType<TargetsManager>();
            Camera* camera = Camera::main(rt);
            const size_t n = static_cast<size_t>(std::atoi(std::string(what.substr(what.find(':') + 1)).c_str()));
            if (!targets || !camera || n >= targets->targets.size()) return false;
            TargetHandler& target = targets->targets[n];
            SceneObject* object = target.targetTransform.get();
            if (ring) {
                const int j = target.nextDestination();
                object = j < 0 ? nullptr : target.Destinations[static_cast<size_t>(j)].get();
            }
            if (!object) return false;
            const glm::vec3 p = camera->worldToScreenPoint(object->transform().position());
            x = p.x;
            y = p.y;
            return true;
        }
        auto p = ScriptedPointer::widgetPoint(rt, what, {fx, fy});
        if (!p) return false;
        x = p->x;
        y = p->y;
        return true;
    });
    // A phone's page loses focus to its own address bar; only a hidden page pauses.
    window.pauseOnFocusLoss = false;
    WebPage::setBackToBackStep([this] { parts_->runtime->step(); });
#endif
    return SdlApp::runWindowed(*parts_->runtime, window);
}

int GameApp::runHeadless() {
    Runtime& rt = *parts_->runtime;
    while (!rt.quitRequested() && !stopSignal) {
        if (options_.seconds && rt.time().realtimeSinceStartup + Time::epsilon >= *options_.seconds) break;
        rt.step();
    }
    rt.shutdown();
    return 0;
}

} // namespace limber
