#pragma once
// The persistent owner of every advertisement the game shows: app-open,
// banners, interstitials in three tiers and rewarded ads in three tiers. It
// starts the ad SDK with the player's consent, loads every format, reloads
// failed full-screen slots with back-off, paces app-open ads across trips to
// the background, and shows the no-internet and no-ad popups.
//
// The SDK comes from the runtime's services; without one nothing loads and
// nothing shows, and every request reports itself processed or failed as it
// would with no ad ready.
#include "engine/core/Component.h"
#include "engine/core/StaticInstance.h"
#include "engine/ui/Text.h"
#include "game/monetisation/BannerAd.h"
#include "game/monetisation/FullScreenAdSlot.h"
#include "game/monetisation/RewardReceivers.h"
#include "game/monetisation/TimeScaleFreeze.h"
#include "engine/ads/AdSdk.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace limber {

struct BannerLayout;

class AdsManager : public Component {
public:
    // Fields in declared order. Editor-set: the identifiers, AppOpenAdInterval,
    // bannerAd, the three panels and PrivacyPolicyLink. The rest is state,
    // written only here; other components write canCallShowAppOpenAd and
    // RewardedAdFor and read NoInternetPopup.
    std::string AppOpenAdId = "Missing App Open Ad Id";
    int AppOpenAdInterval = 2; // 1 to 5
    bool isAppOpenAdSetuped = false;
    bool canRequestAppOpenAd = false;
    bool isAppOpenAdShowing = false;
    int appOpenAdCallsCounter = 0;
    bool canCallShowAppOpenAd = false;
    AdId appOpenAd;
    std::vector<bool> BannerAdShowingStatus;
    std::vector<BannerAd> bannerAd;
    std::string _01InterstitialAdId = "Missing 01 Inter Ad Id";
    AdId _01InterstitialAd;
    std::string _02InterstitialAdId = "Missing 02 Inter Ad Id";
    AdId _02InterstitialAd;
    std::string _03InterstitialAdId = "Missing 03 Inter Ad Id";
    AdId _03InterstitialAd;
    std::string _01RewardedAdId = "Missing 01 Rewarded Ad Id";
    AdId _01RewardedAd;
    std::string _02RewardedAdId = "Missing 02 Rewarded Ad Id";
    AdId _02RewardedAd;
    std::string _03RewardedAdId = "Missing 03 Rewarded Ad Id";
    AdId _03RewardedAd;
    Ref<SceneObject> AdBreakPanel;
    Ref<SceneObject> AdNotAvailable;
    std::string PrivacyPolicyLink;
    // Shown with the address written out when no browser opens it, so that the
    // player can open it elsewhere; its text gets the address.
    Ref<SceneObject> PrivacyAddressPanel;
    Ref<Text> PrivacyAddressText;
    Ref<SceneObject> NoInternetPopup;
    std::string RewardedAdFor = "None";
    int appOpenAdReloadAttempts = 0;
    // The interstitial request-processed flag: true means no request is pending.
    bool isInterstitialAdShowing = false;
    int _01InterstitialAdReloadAttempts = 0;
    int _02InterstitialAdReloadAttempts = 0;
    int _03InterstitialAdReloadAttempts = 0;
    int _01RewardedAdReloadAttempts = 0;
    int _02RewardedAdReloadAttempts = 0;
    int _03RewardedAdReloadAttempts = 0;

    // Who receives a granted reward, by label; tests put their own receivers here.
    std::span<const RewardReceiver> rewardReceivers = defaultRewardReceivers();

    // --- Start-up, connectivity, popups ---

    // Consent for the mediation adapters, the request configuration, then the
    // SDK's start; LoadAdsCo runs when the SDK reports a status.
    void InitializeAdSdk(bool IsAdsPersonalizationAllowed);
    Routine LoadAdsCo();
    // Some network is reported (none reported by a device without the service counts as reachable).
    bool IsInternetReachable() const;
    // Freezes game time behind NoInternetPopup until a network is reported.
    Routine CheckInternetConnectionCo();
    void ShowNoAdAvailable();
    // Freezes game time behind AdNotAvailable for 2 s of real time.
    Routine NoAdAvailable();
    void HidePrivacyAddress();
    // Opens PrivacyPolicyLink with the device's handler for web addresses.
    void ShowPrivacyPolicy();

    // --- App-open ---

    void SetupAppOpenAd();
    void LoadAppOpenAd();
    void RegisterAppOpenAdEventHandlers(AdId ad);
    bool CanRequestForAppOpenAd();
    void ShowAppOpenAd();
    Routine ShowAppOpenAdCo();
    void HideBannerAdsShowingBeforeAppOpenAd();
    void ShowHiddenBannerAdsAfterAppOpenAd();

    // --- Interstitials ---

    void Load01InterstitialAd();
    void Load02InterstitialAd();
    void Load03InterstitialAd();
    void Register01InterstitialAdEventHandlers(AdId ad);
    void Register02InterstitialAdEventHandlers(AdId ad);
    void Register03InterstitialAdEventHandlers(AdId ad);
    bool Is01InterstitialAdReadyToShow() const;
    bool Is02InterstitialAdReadyToShow() const;
    bool Is03InterstitialAdReadyToShow() const;
    // The level-end request: the first ready tier of 01, 02, 03.
    void ShowInterstitialAd();
    void Show01InterstitialAd();
    void Show02InterstitialAd();
    // The settings-switch request: tier 03 only.
    void Show03InterstitialAd();
    Routine ShowInterstitialAdCo(AdId interstitialAd);
    bool InterstitialAdIsProcessed() const { return isInterstitialAdShowing; }

    // --- Rewarded ---

    void Load01RewardedAd();
    void Load02RewardedAd();
    void Load03RewardedAd();
    void Register01RewardedAdEventHandlers(AdId ad);
    void Register02RewardedAdEventHandlers(AdId ad);
    void Register03RewardedAdEventHandlers(AdId ad);
    bool Is01RewardedAdReadyToShow() const;
    bool Is02RewardedAdReadyToShow() const;
    bool Is03RewardedAdReadyToShow() const;
    // Shows the first ready tier for the label in RewardedAdFor.
    void ShowRewardedAd();
    void RewardedAdResult(bool result);

    // --- Banners ---

    void ShowBanner(int bannerIndex);
    void HideBanner(int bannerIndex);
    bool isBannerShowing(int bannerIndex) const;
    bool IsThisBannerEligible(int bannerIndex) const;
    void ShowAdoptiveBanner();
    void ShowMRC();
    void ShowLeftandRight();
    void HideMRCGamePlay();

    // --- Moments ---

    void onCreate() override;
    void onApplicationPause(bool paused) override;

    // Popups up now that hold game time at 0.
    int timeFreezeHolds() const { return timeFreeze_.holds(); }

private:
    // The live instance, found with instanceOf<AdsManager>(); when there is none,
    // a bare "AdsManager" object is created.
    static AdsManager* Instance();
    template <class U>
    friend U* instanceOf();
    AdSdk* sdk() const;
    int appOpenInterval() const;

    void appOpenClosed();
    void appOpenFailedToShow();

    void loadInterstitial(int tier);
    void registerInterstitialHandlers(int tier, AdId ad);
    void showSingleInterstitial(int tier, bool remoteSwitch);
    void startInterstitial(int tier);

    void loadRewarded(int tier);
    void registerRewardedHandlers(int tier, AdId ad);
    void rewardEarned(int tier);

    void applyLayout(const BannerLayout& layout);

    static inline StaticInstance<AdsManager> instance;

    FullScreenAdSlot appOpenSlot_{*this, AdFormat::AppOpen, AppOpenAdId, appOpenAd, appOpenAdReloadAttempts,
                                  "LoadAppOpenAd"};
    std::array<FullScreenAdSlot, 3> interstitialSlots_{{
        {*this, AdFormat::Interstitial, _01InterstitialAdId, _01InterstitialAd, _01InterstitialAdReloadAttempts,
         "Load01InterstitialAd"},
        {*this, AdFormat::Interstitial, _02InterstitialAdId, _02InterstitialAd, _02InterstitialAdReloadAttempts,
         "Load02InterstitialAd"},
        {*this, AdFormat::Interstitial, _03InterstitialAdId, _03InterstitialAd, _03InterstitialAdReloadAttempts,
         "Load03InterstitialAd"},
    }};
    std::array<FullScreenAdSlot, 3> rewardedSlots_{{
        {*this, AdFormat::Rewarded, _01RewardedAdId, _01RewardedAd, _01RewardedAdReloadAttempts, "Load01RewardedAd"},
        {*this, AdFormat::Rewarded, _02RewardedAdId, _02RewardedAd, _02RewardedAdReloadAttempts, "Load02RewardedAd"},
        {*this, AdFormat::Rewarded, _03RewardedAdId, _03RewardedAd, _03RewardedAdReloadAttempts, "Load03RewardedAd"},
    }};
    TimeScaleFreeze timeFreeze_;
    RoutineHandle noAdAvailableRoutine_;
};

} // namespace limber
