#pragma once
// The advertising SDK as the game sees it. The app picks a backend
// (SimulatedAdNetwork for players, TestAdSdk for tests) and hands the game an
// AdSdk&; game code includes only this header.
//
// Delivery: nothing is ever called back from inside a request. Every result
// and event is queued and delivered by pump(), which the runtime calls once
// per frame on the main thread with the unscaled (real) time, so ads keep
// progressing while the game's time scale is 0.
#include "engine/ads/AdConsent.h"
#include "engine/ads/AdEvents.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/AdTypes.h"
#include "engine/ads/RequestConfiguration.h"

#include <functional>
#include <optional>
#include <string>

namespace limber {

// Either an ad (ad is set) or the reason there is none.
struct AdLoadResult {
    AdId ad;
    AdError error;
    bool loaded() const { return static_cast<bool>(ad); }
};

using AdLoadCallback = std::function<void(const AdLoadResult&)>;
using RewardCallback = std::function<void(const Reward&)>;
// Receives no status when start-up could not produce one.
using InitializationCallback = std::function<void(const std::optional<InitializationStatus>&)>;

class AdSdk {
public:
    virtual ~AdSdk() = default;

    // Delivers every queued result and event. Main thread, once per frame.
    virtual void pump(double unscaledNow) = 0;

    // Kept for callers that ask for main-thread delivery; the backends here
    // have no other thread and always deliver from pump().
    virtual void setMainThreadDelivery(bool enabled) = 0;

    // Mediation consent; see AdConsent for which adapter takes what.
    virtual void setUserConsent(bool granted) = 0;
    virtual void setDoNotSell(bool doNotSell) = 0;
    virtual void setCcpaConsent(bool granted) = 0;
    virtual void setGdprConsent(bool granted, const std::string& consentTextVersion) = 0;
    virtual void setConsentMetadata(const std::string& name, bool value) = 0;

    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;

    virtual void initialize(InitializationCallback onComplete) = 0;

    // Full-screen formats (AppOpen, Interstitial, Rewarded). Asking for Banner
    // here fails with InvalidRequest; banners are views, below.
    virtual void loadAd(AdFormat format, const std::string& adUnitId, AdLoadCallback onResult) = 0;
    virtual void setAdEvents(AdId ad, FullScreenAdEvents events) = 0;
    virtual bool canShowAd(AdId ad) const = 0;
    virtual void showAd(AdId ad) = 0;
    // onReward is called once the player has earned the reward.
    virtual void showRewardedAd(AdId ad, RewardCallback onReward) = 0;
    virtual void destroyAd(AdId ad) = 0;

    // A new banner view is hidden and empty until shown and loaded.
    virtual BannerId createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual void setBannerEvents(BannerId banner, BannerEvents events) = 0;
    // Replaces whatever ad the view held with a fresh request.
    virtual void loadBanner(BannerId banner) = 0;
    virtual void showBanner(BannerId banner) = 0;
    virtual void hideBanner(BannerId banner) = 0;
    virtual void destroyBanner(BannerId banner) = 0;
};

} // namespace limber
