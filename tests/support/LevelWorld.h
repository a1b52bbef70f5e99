#pragma once
// A test world with what a level scene expects to find when it starts: the
// run's GameManager (its first frame already behind it), the shared clips,
// and the ad and app-services managers over the SDK doubles, the app services
// ready to send events, as the entry scene leaves them. startLevel builds a
// level manager in code, lets the test set its fields, and switches it on,
// which brings up the real Ui_Canvas template.
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetLibrary.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/GameManager.h"
#include "game/frame/SoundManager.h"
#include "game/level/LevelManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/FirebaseManager.h"
#include "game/ui/UiManager.h"
#include "platform/SdkPump.h"
#include "tests/support/TestAdSdk.h"
#include "tests/support/TestAppServices.h"
#include "tests/support/GameWorld.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace limber::test {

class LevelWorld {
public:
    LevelWorld() { prepareRun(); }
    ~LevelWorld() { runtime().removeSystem(pump.get()); }

    Runtime& runtime() { return game.runtime(); }
    Runtime* operator->() { return &game.runtime(); }
    MemoryLogSink& log() { return game.log(); }
    UiManager& ui() { return *instanceOf<UiManager>(); }
    GameManager& gameManager() { return *instanceOf<GameManager>(); }

    // The level's root object, switched off while `configure` sets its fields.
    LevelManager& startLevel(const std::function<void(LevelManager&)>& configure = {}) {
        SceneObject* root = runtime().createObject("Level");
        root->setActive(false);
        level = root->addComponent<LevelManager>();
        level->Ui_Canvas = runtime().assets().loadTemplate("Ui_Canvas");
        level->levelTime = 60;
        level->LevelObjective = {"Strike the pose"};
        if (configure) configure(*level);
        root->setActive(true);
        return *level;
    }

    // Steps whole frames until this much game time has passed since the call.
    void runGameTime(double seconds) {
        const double until = runtime().time().time + seconds;
        while (runtime().time().time + Time::epsilon < until) runtime().step();
    }

    bool active(const Ref<SceneObject>& object) const { return object && object->activeInHierarchy(); }
    bool sentEvent(const std::string& name) {
        const auto& events = appServices.events();
        return std::find(events.begin(), events.end(), "_" + name) != events.end();
    }
    FirebaseManager& remote() { return *instanceOf<FirebaseManager>(); }

    // Starts the ad SDK and fills the interstitial and rewarded tiers, so that
    // a request for either shows one.
    void fillAds() {
        instanceOf<AdsManager>()->InitializeAdSdk(true);
        ads.finishInitialization();
        runtime().step();
        completeFullScreenLoads();
    }
    void completeFullScreenLoads() {
        AdsManager* m = instanceOf<AdsManager>();
        for (const std::string& unit : {m->_01InterstitialAdId, m->_02InterstitialAdId, m->_03InterstitialAdId,
                                        m->_01RewardedAdId, m->_02RewardedAdId, m->_03RewardedAdId})
            while (ads.pendingLoadCount(unit) > 0) ads.completeLoad(unit);
        runtime().step();
    }
    // Interstitials shown so far; each is closed, and its tier filled again, after the ad break.
    int interstitialsShown() {
        runtime().runFor(1.2);
        int shown = 0;
        for (const AdShowRecord& s : ads.shows()) shown += s.format == AdFormat::Interstitial;
        for (size_t i = closed_; i < ads.shows().size(); ++i) ads.closeAd(ads.shows()[i].ad);
        closed_ = ads.shows().size();
        runtime().step();
        completeFullScreenLoads();
        return shown;
    }

    void relaunch() {
        runtime().removeSystem(pump.get());
        game.relaunch();
        prepareRun();
    }

    // The SDKs outlive the runtime, as the platform's do.
    TestAdSdk ads;
    TestAppServices appServices;
    GameWorld game;
    std::unique_ptr<SdkPump> pump;
    LevelManager* level = nullptr;

private:
    void prepareRun() {
        Runtime& rt = runtime();
        rt.provide<AdSdk>(&ads);
        rt.provide<AppServicesSdk>(&appServices);
        pump = std::make_unique<SdkPump>(rt, &ads, &appServices);
        rt.addSystem(pump.get());
        rt.createObject("GameManager")->addComponent<GameManager>();
        auto* clips = rt.createObject("AudioClipsSource")->addComponent<AudioClipsSource>();
        AssetLibrary& assets = rt.assets();
        clips->GamePlayClip = assets.get<AudioClip>("GamePlayClip");
        clips->PlayBtn = assets.get<AudioClip>("PlayBtn");
        clips->BtnClick = assets.get<AudioClip>("BtnClick");
        clips->LevelWin = assets.get<AudioClip>("LevelWin");
        clips->LevelLose = assets.get<AudioClip>("LevelLose");
        clips->Baloon = assets.get<AudioClip>("Baloon");
        instanceOf<AdsManager>();
        instanceOf<FirebaseManager>();
        rt.step(); // first frames: volume defaults, the tutorial state, the app-services check
        appServices.completeDependencyCheck(DependencyStatus::Available);
        rt.step();
    }

    size_t closed_ = 0;
};

} // namespace limber::test
