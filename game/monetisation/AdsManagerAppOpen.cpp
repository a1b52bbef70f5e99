// AdsManager: the app-open ad and its pacing across trips to the background.
#include "game/monetisation/AdsManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/WhileAlive.h"

#include <memory>

namespace limber {

void AdsManager::SetupAppOpenAd() {
    if (isAppOpenAdSetuped) return;
    // 1 stands for the launch-time call from the entry scene.
    appOpenAdCallsCounter = 1;
    canCallShowAppOpenAd = true;
    LoadAppOpenAd();
    isAppOpenAdSetuped = true;
}

void AdsManager::LoadAppOpenAd() {
    appOpenSlot_.load(sdk(), [this](AdId ad) { RegisterAppOpenAdEventHandlers(ad); });
}

void AdsManager::RegisterAppOpenAdEventHandlers(AdId ad) {
    AdSdk* ads = sdk();
    if (!ads) return;
    FullScreenAdEvents events;
    events.onClosed = whileAlive(*this, [this] { appOpenClosed(); });
    events.onFailedToShow = whileAlive(*this, [this](const AdError&) { appOpenFailedToShow(); });
    ads->setAdEvents(ad, std::move(events));
}

void AdsManager::appOpenClosed() {
    appOpenAdCallsCounter = 0;
    canRequestAppOpenAd = false;
    isAppOpenAdShowing = false;
    canCallShowAppOpenAd = false;
    setActive(AdBreakPanel, false);
    ShowHiddenBannerAdsAfterAppOpenAd();
    LoadAppOpenAd();
}

void AdsManager::appOpenFailedToShow() {
    // No reload, and the pacing stays as it was: the next occasion tries again.
    isAppOpenAdShowing = false;
    setActive(AdBreakPanel, false);
    ShowHiddenBannerAdsAfterAppOpenAd();
}

bool AdsManager::CanRequestForAppOpenAd() {
    if (appOpenAdCallsCounter == 1) canRequestAppOpenAd = true;
    if (appOpenAdCallsCounter >= appOpenInterval()) appOpenAdCallsCounter = 0;
    return canRequestAppOpenAd;
}

void AdsManager::ShowAppOpenAd() {
    if (!IsInternetReachable()) return;
    // Asking again for the ad already on screen would reload its slot and
    // destroy it, and its close would never arrive.
    if (isAppOpenAdShowing) return;
    CanRequestForAppOpenAd();
    if (canRequestAppOpenAd && canCallShowAppOpenAd) startRoutine(ShowAppOpenAdCo(), "ShowAppOpenAdCo");
}

Routine AdsManager::ShowAppOpenAdCo() {
    AdId ad = appOpenAd;
    if (!appOpenSlot_.isReady(sdk())) {
        LoadAppOpenAd();
        co_return;
    }
    HideBannerAdsShowingBeforeAppOpenAd();
    isAppOpenAdShowing = true;
    setActive(AdBreakPanel, true);

    co_await WaitRealtime(0.5);

    AdSdk* ads = sdk();
    if (!ads || !ads->canShowAd(ad)) {
        // The ad went away during the wait; its failure event will never come.
        appOpenFailedToShow();
        co_return;
    }
    ads->showAd(ad); // a failed show arrives as the ad's failure event
}

void AdsManager::HideBannerAdsShowingBeforeAppOpenAd() {
    for (size_t i = 0; i < BannerAdShowingStatus.size(); ++i) {
        int index = static_cast<int>(i);
        BannerAdShowingStatus[i] = isBannerShowing(index);
        if (BannerAdShowingStatus[i]) HideBanner(index);
    }
}

void AdsManager::ShowHiddenBannerAdsAfterAppOpenAd() {
    for (size_t i = 0; i < BannerAdShowingStatus.size(); ++i)
        if (BannerAdShowingStatus[i]) ShowBanner(static_cast<int>(i));
}

} // namespace limber
