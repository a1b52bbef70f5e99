// AdsManager: the three interstitial tiers, one implementation for all three
// behind the per-tier operations the scene files and delayed calls know.
#include "game/monetisation/AdsManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/WhileAlive.h"
#include "game/monetisation/FirebaseManager.h"

#include <memory>

namespace limber {

namespace {
bool interstitialsSwitchedOn() {
    FirebaseManager* remote = instanceOf<FirebaseManager>();
    return !remote || remote->CanShowInter();
}
} // namespace

void AdsManager::loadInterstitial(int tier) {
    interstitialSlots_[static_cast<size_t>(tier)].load(sdk(), [this, tier](AdId ad) { registerInterstitialHandlers(tier, ad); });
}

void AdsManager::registerInterstitialHandlers(int tier, AdId ad) {
    AdSdk* ads = sdk();
    if (!ads) return;
    // Closed or failed, the request is processed and the tier loads a new ad.
    auto done = whileAlive(*this, [this, tier] {
        isInterstitialAdShowing = true;
        loadInterstitial(tier);
    });
    FullScreenAdEvents events;
    events.onClosed = done;
    events.onFailedToShow = [done](const AdError&) { done(); };
    ads->setAdEvents(ad, std::move(events));
}

void AdsManager::Load01InterstitialAd() { loadInterstitial(0); }
void AdsManager::Load02InterstitialAd() { loadInterstitial(1); }
void AdsManager::Load03InterstitialAd() { loadInterstitial(2); }
void AdsManager::Register01InterstitialAdEventHandlers(AdId ad) { registerInterstitialHandlers(0, ad); }
void AdsManager::Register02InterstitialAdEventHandlers(AdId ad) { registerInterstitialHandlers(1, ad); }
void AdsManager::Register03InterstitialAdEventHandlers(AdId ad) { registerInterstitialHandlers(2, ad); }
bool AdsManager::Is01InterstitialAdReadyToShow() const { return interstitialSlots_[0].isReady(sdk()); }
bool AdsManager::Is02InterstitialAdReadyToShow() const { return interstitialSlots_[1].isReady(sdk()); }
bool AdsManager::Is03InterstitialAdReadyToShow() const { return interstitialSlots_[2].isReady(sdk()); }

void AdsManager::startInterstitial(int tier) {
    startRoutine(ShowInterstitialAdCo(interstitialSlots_[static_cast<size_t>(tier)].ad()), "ShowInterstitialAdCo");
}

void AdsManager::ShowInterstitialAd() {
    if (!interstitialsSwitchedOn() || !IsInternetReachable()) {
        isInterstitialAdShowing = true;
        return;
    }
    if (Is01InterstitialAdReadyToShow()) {
        startInterstitial(0); // tier 01 reloads when its ad closes
    } else if (Is02InterstitialAdReadyToShow()) {
        startInterstitial(1);
        Load01InterstitialAd();
    } else if (Is03InterstitialAdReadyToShow()) {
        startInterstitial(2);
        Load02InterstitialAd();
    } else {
        isInterstitialAdShowing = true;
        Load01InterstitialAd();
        Load02InterstitialAd();
        Load03InterstitialAd();
    }
}

void AdsManager::showSingleInterstitial(int tier, bool remoteSwitch) {
    bool ready = interstitialSlots_[static_cast<size_t>(tier)].isReady(sdk());
    if ((!remoteSwitch || interstitialsSwitchedOn()) && IsInternetReachable() && ready) startInterstitial(tier);
    else isInterstitialAdShowing = true;
}

void AdsManager::Show01InterstitialAd() { showSingleInterstitial(0, false); }
void AdsManager::Show02InterstitialAd() { showSingleInterstitial(1, false); }
void AdsManager::Show03InterstitialAd() { showSingleInterstitial(2, true); }

Routine AdsManager::ShowInterstitialAdCo(AdId interstitialAd) {
    // The return from the background after this ad is not an app-open occasion.
    canCallShowAppOpenAd = false;
    isInterstitialAdShowing = false;
    setActive(AdBreakPanel, true);

    co_await WaitRealtime(1);

    AdSdk* ads = sdk();
    if (ads && ads->canShowAd(interstitialAd)) ads->showAd(interstitialAd); // a failed show arrives as its event
    else isInterstitialAdShowing = true; // gone during the wait: no event will come

    co_await WaitRealtime(0.1);
    setActive(AdBreakPanel, false);
}

} // namespace limber
