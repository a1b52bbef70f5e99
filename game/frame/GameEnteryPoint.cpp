#include "game/frame/GameEnteryPoint.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/DeviceServices.h"
#include "engine/render/RenderPreparation.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/settings/StoredSettings.h"
#include "game/frame/Progression.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/FirebaseManager.h"

namespace limber {

LIMBER_COMPONENT(GameEnteryPoint) {
    type.field("PrivacyPanel", &GameEnteryPoint::PrivacyPanel)
        .field("LoadingPanel", &GameEnteryPoint::LoadingPanel)
        .field("TimeToLoadNextScene", &GameEnteryPoint::TimeToLoadNextScene)
        .operation("AcceptPrivacyAndProceed", &GameEnteryPoint::AcceptPrivacyAndProceed)
        .operation("ShowPrivacyPolicy", &GameEnteryPoint::ShowPrivacyPolicy);
}

void GameEnteryPoint::onStart() { startRoutine(StartSequenceCo(), "StartSequenceCo"); }

void GameEnteryPoint::StartElsewhere() {
    setEnabled(false);
    StoredSettings& settings = runtime().settings();
    if (!settings.hasKey(privacyKey)) settings.setString(privacyKey, "No");
    instanceOf<FirebaseManager>();
    if (settings.getString(privacyKey) != "Yes") {
        Log::info("No consent given yet: the ad service stays off (a start in the entry scene asks for it)");
        return;
    }
    if (AdsManager* ads = instanceOf<AdsManager>()) ads->InitializeAdSdk(true);
}

bool GameEnteryPoint::networkReachable() const {
    // Without device services there is nothing to wait for.
    auto* device = runtime().service<DeviceServices>();
    return !device || device->reachability() != NetworkReachability::NotReachable;
}

Routine GameEnteryPoint::StartSequenceCo() {
    StoredSettings& settings = runtime().settings();
    if (!settings.hasKey(privacyKey)) settings.setString(privacyKey, "No");

    co_await WaitRealtime(1);

    FirebaseManager* firebase = instanceOf<FirebaseManager>();
    if (firebase && firebase->IsOnline() && !networkReachable()) {
        AdsManager* ads = instanceOf<AdsManager>();
        Ref<SceneObject> popup = ads ? ads->NoInternetPopup : Ref<SceneObject>();
        setActive(popup, true);
        co_await Until([this] { return networkReachable(); });
        setActive(popup, false);
    }
    StartGame();
}

void GameEnteryPoint::StartGame() {
    // Only the exact text counts as consent.
    if (runtime().settings().getString(privacyKey) == "Yes") {
        beginLoading();
        return;
    }
    setActive(PrivacyPanel, true);
}

void GameEnteryPoint::AcceptPrivacyAndProceed() {
    runtime().settings().setString(privacyKey, "Yes");
    beginLoading();
}

void GameEnteryPoint::ShowPrivacyPolicy() {
    if (AdsManager* ads = instanceOf<AdsManager>()) ads->ShowPrivacyPolicy();
}

// One loading run per scene: a second accept while loading changes nothing.
void GameEnteryPoint::beginLoading() {
    if (loading_) return;
    loading_ = true;
    startRoutine(LoadNextSceneCo(), "LoadNextSceneCo");
}

Routine GameEnteryPoint::LoadNextSceneCo() {
    setActive(PrivacyPanel, false);
    setActive(LoadingPanel, true);
    if (AdsManager* ads = instanceOf<AdsManager>()) ads->InitializeAdSdk(true);
    // Nobody needs the loading panel's frames on time: the renderer builds what the scenes after it draw.
    if (auto* renderer = runtime().service<RenderPreparation>()) renderer->prepareAhead();
    startRoutine(ReadContentAheadCo(), "ReadContentAheadCo");

    co_await WaitRealtime(TimeToLoadNextScene);
    if (AdsManager* ads = instanceOf<AdsManager>()) ads->ShowAppOpenAd();

    co_await WaitRealtime(1);
    // With flags the game never writes there is no scene; the loading panel stays.
    if (auto scene = Progression(runtime().settings()).entryScene()) runtime().loadScene(*scene);
}

Routine GameEnteryPoint::ReadContentAheadCo() {
    // The first scenes' loads then parse no file of their own: the first with a character
    // reads its rig's, body's and screens' templates.
    for (int step = 0; runtime().assets().loadAhead(step); ++step) co_await NextFrame();
}

} // namespace limber
