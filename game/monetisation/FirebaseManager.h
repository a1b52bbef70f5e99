#pragma once
// The game's gateway to the app-services SDK: the remotely tunable values
// that pace ads and decide whether the game insists on a connection, the two
// running interstitial counters of the level screens, and analytics events
// and crash keys, which are sent only once the SDK has reported itself
// usable (dropped before that, not queued).
//
// Created on first use; on its first frame it checks the SDK and subscribes
// to real-time updates. When the check reports the SDK available it
// registers the values it holds as in-app defaults, fetches, activates and
// applies the server's values. Without an SDK it keeps its initial values.
#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"
#include "game/monetisation/RemoteConfigValues.h"
#include "engine/appservices/AppServicesSdk.h"

#include <cstdint>
#include <exception>
#include <set>
#include <string>

namespace limber {

class FirebaseManager : public Component, public RemoteConfigValues {
public:
    // The SDK, kept once its dependency check reported it available.
    AppServicesSdk* app = nullptr;
    bool IsReadyToUse = false;
    // Settings-screen switches since the last panel-switch interstitial; level
    // ends since the last level-end interstitial. Written by the level screens.
    std::int32_t currentCounterAllP = 0;
    std::int32_t currentMainInterCounter = 0;

    bool IsOnline() const { return isOnline; }
    std::int32_t SwitchAdCount() const { return PanelSwitchAdCounter; }
    std::int32_t MainInterCounter() const { return InterstitialCounter; }
    bool CanShowBanner() const { return ShowBannerAd; }
    bool CanShowInter() const { return ShowInterAd; }

    // Sent as "_" followed by the text.
    void LogCustomEvent(const std::string& _event);
    // Sent as "rewarded_for_" followed by the label.
    void RewardedAdWatchedFor(const std::string& rewardfor);
    void SetCustomKey(const std::string& keyname, const std::string& keymessage);
    void LogCrashCustomKey(const std::string& crashname, const std::string& crashmessage);
    // A non-fatal report.
    void LogCrashException(const std::exception& exception);

    // The steps of the remote-config start; public for the SDK's callbacks.
    void SetRemoteConfigDefaults();
    void FetchDataAsync();
    void FetchComplete(FetchStatus fetchTask);
    void ConfigUpdateListenerEventHandler(const ConfigUpdate& update);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    // The live instance, found with instanceOf<FirebaseManager>(); when there is none,
    // a "FirebaseManager" object is created.
    static FirebaseManager* Instance();
    template <class U>
    friend U* instanceOf();
    AppServicesSdk* sdk() const;
    // Ready and an SDK to send to.
    AppServicesSdk* readySdk() const;
    void dependencyResult(DependencyStatus status);
    void activateAndApply();
    static inline StaticInstance<FirebaseManager> instance;

    AppServicesSdk* subscribedTo_ = nullptr;
    // Remote keys already warned about, so that each refresh does not warn again.
    std::set<std::string> warnedRemoteKeys_;
    ConfigUpdateSubscription subscription_ = 0;
};

} // namespace limber
