/*
 * Brings the ad SDK up in a fixed order and decides when a return to the game may lead to an
 * app-open ad. InitializeAdSdk passes on consent and starts the SDK, whose status report starts
 * LoadAdsCo, and that sets up the app-open ad, creates the banner views and requests the
 * full-screen ads. The popups share one time freeze, held by each popup's routine while it runs.
 * canCallShowAppOpenAd links the ads to onApplicationPause: whoever clears it makes the next
 * eligible return pass without an ad.
 */
#include "game/monetisation/AdsManager.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WhileAlive.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/WebAddress.h"

#include <algorithm>
#include <memory>

namespace limber {

LIMBER_COMPONENT(AdsManager) {
    type.field("AppOpenAdId", &AdsManager::AppOpenAdId)
        .field("AppOpenAdInterval", &AdsManager::AppOpenAdInterval)
        .field("bannerAd", &AdsManager::bannerAd)
        .field("_01InterstitialAdId", &AdsManager::_01InterstitialAdId)
        .field("_02InterstitialAdId", &AdsManager::_02InterstitialAdId)
        .field("_03InterstitialAdId", &AdsManager::_03InterstitialAdId)
        .field("_01RewardedAdId", &AdsManager::_01RewardedAdId)
        .field("_02RewardedAdId", &AdsManager::_02RewardedAdId)
        .field("_03RewardedAdId", &AdsManager::_03RewardedAdId)
        .field("AdBreakPanel", &AdsManager::AdBreakPanel)
        .field("AdNotAvailable", &AdsManager::AdNotAvailable)
        .field("PrivacyPolicyLink", &AdsManager::PrivacyPolicyLink)
        .field("NoInternetPopup", &AdsManager::NoInternetPopup)
        .field("PrivacyAddressPanel", &AdsManager::PrivacyAddressPanel)
        .field("PrivacyAddressText", &AdsManager::PrivacyAddressText)
        .operation("HidePrivacyAddress", &AdsManager::HidePrivacyAddress)
        .operation("InitializeAdSdk", &AdsManager::InitializeAdSdk)
        .operation("ShowNoAdAvailable", &AdsManager::ShowNoAdAvailable)
        .operation("ShowPrivacyPolicy", &AdsManager::ShowPrivacyPolicy)
        .operation("SetupAppOpenAd", &AdsManager::SetupAppOpenAd)
        .operation("LoadAppOpenAd", &AdsManager::LoadAppOpenAd)
        .operation("ShowAppOpenAd", &AdsManager::ShowAppOpenAd)
        .operation("HideBannerAdsShowingBeforeAppOpenAd", &AdsManager::HideBannerAdsShowingBeforeAppOpenAd)
        .operation("ShowHiddenBannerAdsAfterAppOpenAd", &AdsManager::ShowHiddenBannerAdsAfterAppOpenAd)
        .operation("Load01InterstitialAd", &AdsManager::Load01InterstitialAd)
        .operation("Load02InterstitialAd", &AdsManager::Load02InterstitialAd)
        .operation("Load03InterstitialAd", &AdsManager::Load03InterstitialAd)
        .operation("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .operation("Show01InterstitialAd", &AdsManager::Show01InterstitialAd)
        .operation("Show02InterstitialAd", &AdsManager::Show02InterstitialAd)
        .operation("Show03InterstitialAd", &AdsManager::Show03InterstitialAd)
        .operation("Load01RewardedAd", &AdsManager::Load01RewardedAd)
        .operation("Load02RewardedAd", &AdsManager::Load02RewardedAd)
        .operation("Load03RewardedAd", &AdsManager::Load03RewardedAd)
        .operation("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .operation("RewardedAdResult", &AdsManager::RewardedAdResult)
        .operation("ShowBanner", &AdsManager::ShowBanner)
        .operation("HideBanner", &AdsManager::HideBanner)
        .operation("ShowAdoptiveBanner", &AdsManager::ShowAdoptiveBanner)
        .operation("ShowMRC", &AdsManager::ShowMRC)
        .operation("ShowLeftandRight", &AdsManager::ShowLeftandRight)
        .operation("HideMRCGamePlay", &AdsManager::HideMRCGamePlay)
        .routine("LoadAdsCo", &AdsManager::LoadAdsCo)
        .routine("CheckInternetConnectionCo", &AdsManager::CheckInternetConnectionCo)
        .routine("NoAdAvailable", &AdsManager::NoAdAvailable)
        .routine("ShowAppOpenAdCo", &AdsManager::ShowAppOpenAdCo);
}

AdsManager* AdsManager::Instance() { return instance.getOrCreate("AdsManager"); }

AdSdk* AdsManager::sdk() const { return runtime().service<AdSdk>(); }

void AdsManager::onCreate() {
    // A later copy leaves before it touches the device or the SDK, so these settings are applied
    // by the first instance alone.
    if (!instance.claimFirst(*this, LaterCopy::RemovedAtOnce)) return;
    if (auto* device = runtime().service<DeviceServices>()) device->setNeverSleep(true);
    if (AdSdk* ads = sdk()) ads->setMainThreadDelivery(true);
    // The field keeps the value from the scene; only appOpenInterval() gives the limited one. A
    // field of 0 is used as 1, and 9 as 5.
    if (AppOpenAdInterval != appOpenInterval())
        Log::warning("AdsManager.AppOpenAdInterval " + std::to_string(AppOpenAdInterval) + " is outside 1 to 5; using " +
                     std::to_string(appOpenInterval()));
}

int AdsManager::appOpenInterval() const { return std::clamp(AppOpenAdInterval, 1, 5); }

void AdsManager::InitializeAdSdk(bool IsAdsPersonalizationAllowed) {
    AdSdk* ads = sdk();
    if (!ads) return;
    const bool allowed = IsAdsPersonalizationAllowed;
    // The consent calls come before initialize() so that the choice is in place when the SDK
    // starts. setDoNotSell takes the opposite value: consent given means the do-not-sell flag is
    // off.
    ads->setUserConsent(allowed);
    ads->setDoNotSell(!allowed);
    ads->setCcpaConsent(allowed);
    ads->setGdprConsent(allowed, "v1.0.0");
    ads->setConsentMetadata("gdpr.consent", allowed);
    ads->setConsentMetadata("privacy.consent", allowed);
    ads->setRequestConfiguration({MaxAdContentRating::MA, AdTag::False, AdTag::False});

    // The callback is bound to this component's lifetime because the status may arrive after it is
    // gone. An empty status starts no loading.
    ads->initialize(whileAlive(*this, [this](const std::optional<InitializationStatus>& status) {
        if (status) startRoutine(LoadAdsCo(), "LoadAdsCo");
    }));
}

Routine AdsManager::LoadAdsCo() {
    SetupAppOpenAd();

    // One flag per banner, matched by index, all starting as not showing.
    BannerAdShowingStatus.assign(bannerAd.size(), false);
    if (AdSdk* ads = sdk()) {
        for (size_t i = 0; i < bannerAd.size(); ++i) {
            // Looks the banner up by index at each call instead of keeping a pointer, which would
            // dangle if the vector moved its elements; an index past the end gives null.
            auto locate = whileAlive(*this, [this, i]() -> BannerAd* { return i < bannerAd.size() ? &bannerAd[i] : nullptr; });
            // The return from the page a click opens is not an occasion for an app-open ad.
            bannerAd[i].CreateBannerAdView(*ads, locate, [this] { canCallShowAppOpenAd = false; });
        }
    }

    Load01InterstitialAd();
    Load02InterstitialAd();
    Load03InterstitialAd();
    Load01RewardedAd();
    Load02RewardedAd();
    Load03RewardedAd();
    // Nothing above waits, so this statement is what makes the function a coroutine that can be
    // started as a routine.
    co_return;
}

bool AdsManager::IsInternetReachable() const {
    auto* device = runtime().service<DeviceServices>();
    return !device || device->reachability() != NetworkReachability::NotReachable;
}

Routine AdsManager::CheckInternetConnectionCo() {
    if (IsInternetReachable()) co_return;
    // The hold is a local of the routine, so game time stays frozen until the routine finishes or
    // is stopped, without a release call on each way out.
    TimeScaleFreeze::Hold frozen = timeFreeze_.hold(runtime());
    setActive(NoInternetPopup, true);
    co_await Until([this] { return IsInternetReachable(); });
    setActive(NoInternetPopup, false);
}

void AdsManager::ShowNoAdAvailable() {
    // A second failure while the popup is up shows it for 2 s from now, not
    // twice over each other.
    RoutineHandle previous = noAdAvailableRoutine_;
    // The old handle is saved first because this assignment overwrites it. A stopped routine never
    // gets to its closing setActive(false), so the earlier request cannot take the popup down
    // before the new 2 s are over.
    noAdAvailableRoutine_ = startRoutine(NoAdAvailable(), "NoAdAvailable");
    if (previous) stopRoutine(previous);
}

Routine AdsManager::NoAdAvailable() {
    TimeScaleFreeze::Hold frozen = timeFreeze_.hold(runtime());
    setActive(AdNotAvailable, true);
    // Real time is needed here: game time is frozen by the hold above, so a wait measured on it
    // would not end.
    co_await WaitRealtime(2);
    setActive(AdNotAvailable, false);
}

void AdsManager::ShowPrivacyPolicy() {
    // The address is content: only an http or https address is handed to the device.
    if (!isOpenableWebAddress(PrivacyPolicyLink)) {
        Log::warning("Privacy policy address \"" + webAddressForLog(PrivacyPolicyLink) +
                     "\" is not an http or https address; not opened");
        return;
    }
    auto* device = runtime().service<DeviceServices>();
    // A missing device service or a failed opening is only logged, and the panel with the address
    // still follows. Only the address check above prevents it.
    if (!device) Log::warning("No device services to open the privacy policy");
    if (device && !device->openUrl(PrivacyPolicyLink))
        Log::warning("The privacy policy \"" + webAddressForLog(PrivacyPolicyLink) + "\" could not be opened");
    // Shown also when a browser was started: a started browser may never open a window.
    if (PrivacyAddressText) PrivacyAddressText->text = PrivacyPolicyLink;
    setActive(PrivacyAddressPanel, true);
}

void AdsManager::HidePrivacyAddress() { setActive(PrivacyAddressPanel, false); }

void AdsManager::onApplicationPause(bool paused) {
    if (paused) return;
    // Returns before the app-open set-up, or while such an ad is showing, change neither the
    // counter nor the flag.
    if (!isAppOpenAdSetuped || isAppOpenAdShowing) return;
    // The flag is spent by one return. If it is false, the first return sets it to true and shows
    // nothing; the second, if nobody cleared it in between, raises the counter and asks for an ad.
    if (!canCallShowAppOpenAd) {
        // Back from the game's own ad or a clicked banner's page: not counted; the next return may be.
        canCallShowAppOpenAd = true;
        return;
    }
    // Counted before the call, so ShowAppOpenAd() sees a number that includes this return.
    ++appOpenAdCallsCounter;
    ShowAppOpenAd();
}

} // namespace limber
