#pragma once
// An ad SDK that a test drives by hand: nothing loads, shows or closes until
// the test says so, and every call is recorded for assertions. Like every
// backend it delivers results only from pump().
#include "platform/MainThreadQueue.h"
#include "engine/ads/AdSdk.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace limber {

struct AdLoadRecord {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    AdId ad;             // the id this request produces, if it completes
    bool pending = true; // no result given yet
};

struct AdShowRecord {
    AdId ad;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    bool withRewardCallback = false;
};

struct BannerRecord {
    BannerId banner;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool visible = false;
    bool destroyed = false;
    int loadRequests = 0;
    int showCalls = 0;
    int hideCalls = 0;
};

class TestAdSdk final : public AdSdk {
public:
    void pump(double unscaledNow) override;
    void setMainThreadDelivery(bool enabled) override;
    void setUserConsent(bool granted) override;
    void setDoNotSell(bool doNotSell) override;
    void setCcpaConsent(bool granted) override;
    void setGdprConsent(bool granted, const std::string& consentTextVersion) override;
    void setConsentMetadata(const std::string& name, bool value) override;
    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    void initialize(InitializationCallback onComplete) override;

    void loadAd(AdFormat format, const std::string& adUnitId, AdLoadCallback onResult) override;
    void setAdEvents(AdId ad, FullScreenAdEvents events) override;
    bool canShowAd(AdId ad) const override;
    void showAd(AdId ad) override;
    void showRewardedAd(AdId ad, RewardCallback onReward) override;
    void destroyAd(AdId ad) override;

    BannerId createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    void setBannerEvents(BannerId banner, BannerEvents events) override;
    void loadBanner(BannerId banner) override;
    void showBanner(BannerId banner) override;
    void hideBanner(BannerId banner) override;
    void destroyBanner(BannerId banner) override;

    // --- Driving. Each queues its callbacks for the next pump(). ---

    // Answers every start-up request made so far; no status models a start-up that gave none.
    void finishInitialization(std::optional<InitializationStatus> status = InitializationStatus{});
    // Completes the oldest pending load for the unit; returns the ad, or no id when none was pending.
    AdId completeLoad(const std::string& adUnitId);
    bool failLoad(const std::string& adUnitId, AdError error = {AdErrorCode::NoFill, "no fill"});
    // Overrides what canShowAd reports for a loaded ad (by default: loaded and not yet shown).
    void setCanShow(AdId ad, bool canShow);
    void failShow(AdId ad, AdError error = {AdErrorCode::ShowFailed, "show failed"});
    void fireOpened(AdId ad);
    void fireImpression(AdId ad);
    void fireClick(AdId ad);
    void firePaid(AdId ad, AdValue value = {});
    // Calls the reward callback given to showRewardedAd.
    void grantReward(AdId ad, Reward reward = {});
    void closeAd(AdId ad);

    void completeBannerLoad(BannerId banner);
    void failBannerLoad(BannerId banner, AdError error = {AdErrorCode::NoFill, "no fill"});
    void clickBanner(BannerId banner);
    void fireBannerImpression(BannerId banner);
    void fireBannerPaid(BannerId banner, AdValue value = {});

    // --- Records. ---

    std::optional<bool> mainThreadDelivery() const { return mainThreadDelivery_; }
    const AdConsent& consent() const { return consent_; }
    const std::optional<RequestConfiguration>& requestConfiguration() const { return requestConfiguration_; }
    int initializeCalls() const { return initializeCalls_; }
    const std::vector<AdLoadRecord>& loads() const { return loads_; }
    int pendingLoadCount(const std::string& adUnitId) const;
    const std::vector<AdShowRecord>& shows() const { return shows_; }
    const std::vector<AdId>& destroyedAds() const { return destroyedAds_; }
    const std::vector<BannerRecord>& banners() const { return banners_; }
    const BannerRecord* banner(BannerId banner) const;
    // Results and events waiting for the next pump.
    std::size_t queuedCallbacks() const { return queue_.size(); }

private:
    enum class Stage { Ready, Showing, Done };

    struct Ad {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        Stage stage = Stage::Ready;
        std::optional<bool> canShowOverride;
        FullScreenAdEvents events;
        RewardCallback onReward;
    };

    struct PendingLoad {
        std::size_t record = 0;
        AdLoadCallback onResult;
    };

    PendingLoad* oldestPending(const std::string& adUnitId);
    void postAdEvent(AdId ad, std::function<void(Ad&)> call);
    void postBannerEvent(BannerId banner, std::function<void(const BannerEvents&)> call);
    BannerRecord* bannerRecord(BannerId banner);

    MainThreadQueue queue_;
    std::optional<bool> mainThreadDelivery_;
    AdConsent consent_;
    std::optional<RequestConfiguration> requestConfiguration_;
    int initializeCalls_ = 0;
    std::vector<InitializationCallback> pendingInitializations_;

    std::vector<AdLoadRecord> loads_;
    std::vector<PendingLoad> pendingLoads_;
    std::map<std::uint64_t, Ad> ads_;
    std::vector<AdShowRecord> shows_;
    std::vector<AdId> destroyedAds_;

    std::vector<BannerRecord> banners_;
    std::map<std::uint64_t, BannerEvents> bannerEvents_;
    std::uint64_t nextId_ = 1;
};

} // namespace limber
