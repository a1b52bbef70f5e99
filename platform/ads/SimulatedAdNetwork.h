#pragma once
// The ad network a player runs with when no real one exists: ads load after a
// configured latency, fill or fail at configured rates, and a full-screen ad
// stays on screen behind a close countdown. The engine draws what
// fullScreenAd() and visibleBanners() report and forwards the close button to
// pressClose().
#include "platform/MainThreadQueue.h"
#include "platform/ads/AdNetworkConfig.h"
#include "platform/ads/AdOverlayState.h"
#include "engine/ads/AdSdk.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace limber {

struct SimulatedAdNetworkOptions {
    // Full-screen ads close by themselves when their countdown ends (headless runs).
    bool autoClose = false;
    // Unset: a random seed, written to the log so a run can be repeated.
    std::optional<std::uint64_t> seed;
    // Screen size in density-independent pixels: resolves adaptive banners
    // (full width, and a height that follows the screen's height).
    int screenWidth = 360;
    int screenHeight = 640;
};

class SimulatedAdNetwork final : public AdSdk {
public:
    explicit SimulatedAdNetwork(AdNetworkConfig config, SimulatedAdNetworkOptions options = {});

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

    // The full-screen ad on screen, if any, as of the last pump.
    std::optional<FullScreenAdState> fullScreenAd() const;
    std::vector<BannerState> visibleBanners() const;
    // The same into `out`, whose room and strings are reused: the overlay asks every frame.
    void visibleBanners(std::vector<BannerState>& out) const;
    // The screen turned or was resized (density-independent pixels): adaptive
    // banners follow it from the next visibleBanners() on.
    void setScreenSize(int width, int height);
    // The overlay's close button. Does nothing (returns false) while the
    // countdown runs or when no full-screen ad is up.
    bool pressClose();

    const AdNetworkConfig& config() const { return config_; }

private:
    enum class Stage { Loading, Ready, Showing, Used };

    struct Ad {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        Stage stage = Stage::Loading;
        FullScreenAdEvents events;
        RewardCallback onReward;
        double shownAt = 0;
        bool rewardGranted = false;
    };

    struct Banner {
        std::string adUnitId;
        AdSize size;
        AdPosition position = AdPosition::Top;
        BannerEvents events;
        bool visible = false;
        bool filled = false;
        bool impressionCounted = false;
    };

    struct PendingLoad {
        std::uint64_t id = 0;
        double due = 0;
        AdLoadCallback onResult; // empty for banners
    };

    void advanceClock(double unscaledNow);
    void resolveDueLoads();
    void resolveLoad(PendingLoad& load);
    void updateFullScreenAd();
    void countBannerImpressions();
    void show(AdId id, RewardCallback onReward);
    void grantRewardIfDue(std::uint64_t id, Ad& ad);
    void close(std::uint64_t id, Ad& ad);
    double secondsLeft(const Ad& ad) const;
    bool roll(double chance);
    void logSetupOnce();
    void postAdEvent(std::uint64_t id, std::function<void(const FullScreenAdEvents&)> call);
    void postBannerEvent(std::uint64_t id, std::function<void(const BannerEvents&)> call);

    AdNetworkConfig config_;
    SimulatedAdNetworkOptions options_;
    std::mt19937_64 random_;
    MainThreadQueue queue_;

    AdConsent consent_;
    RequestConfiguration requestConfiguration_;
    std::optional<AdConsent> loggedConsent_;
    std::optional<RequestConfiguration> loggedConfiguration_;

    std::map<std::uint64_t, Ad> ads_;
    std::map<std::uint64_t, Banner> banners_;
    std::vector<PendingLoad> loads_;
    std::uint64_t nextId_ = 1;
    std::uint64_t onScreen_ = 0;
    double now_ = 0;
    bool clockStarted_ = false;
};

} // namespace limber
