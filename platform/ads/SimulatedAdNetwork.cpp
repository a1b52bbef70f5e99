/*
 * Plays the part of an ad network: requests become ads and banners that load, show, earn rewards
 * and close on a simulated clock. Calls from the game change state at once, but results and events
 * are only posted to `queue_`. Each `pump()` moves the clock, settles due loads, updates the ad on
 * screen, counts banner impressions and then drains the queue. Full-screen ads go from Loading to
 * Ready, Showing and Used, and `onScreen_` holds the id of the one showing. Random outcomes all
 * come from one seeded generator, so the order of rolls matters.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace limber {

namespace {

// Keeps a countdown that should end on a frame boundary from ending one frame late.
constexpr double timeEpsilon = 1e-9;

std::string describe(AdFormat format, const std::string& adUnitId) {
    return "Ad network: " + std::string(adFormatName(format)) + " \"" + adUnitId + "\"";
}

// What `onPaid` reports: a fixed value per format, so it draws nothing from the random generator.
AdValue simulatedValue(AdFormat format) {
    switch (format) {
    case AdFormat::AppOpen: return {3000, "USD"};
    case AdFormat::Interstitial: return {5000, "USD"};
    case AdFormat::Rewarded: return {12000, "USD"};
    case AdFormat::Banner: return {400, "USD"};
    }
    return {};
}

// `random_device` gives 32 bits a call, so two draws are joined into a 64-bit seed.
std::uint64_t pickSeed(const SimulatedAdNetworkOptions& options) {
    if (options.seed) return *options.seed;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkConfig config, SimulatedAdNetworkOptions options)
    : config_(std::move(config)), options_(std::move(options)) {
    // The same number seeds the generator and goes to the log. Passing it back as `options.seed`
    // repeats the run's rolls, provided the game makes the same requests in the same order.
    std::uint64_t seed = pickSeed(options_);
    random_.seed(seed);
    Log::info("Ad network: simulated, seed " + std::to_string(seed) +
              (options_.autoClose ? ", ads close by themselves" : ""));
}

// The order matters. Due times and countdowns are compared with `now_`, so the clock moves first.
// Loads settle before impressions are counted, so a visible banner that fills now gets its
// impression in this pump, posted after `onLoaded`. Draining last delivers what the earlier steps
// posted without waiting a frame.
void SimulatedAdNetwork::pump(double unscaledNow) {
    advanceClock(unscaledNow);
    resolveDueLoads();
    updateFullScreenAd();
    countBannerImpressions();
    queue_.drain();
}

void SimulatedAdNetwork::advanceClock(double unscaledNow) {
    if (!clockStarted_) {
        // Work requested before the first frame is timed from that frame.
        double shift = unscaledNow - now_;
        // A load requested before the first frame with a latency of 2 is due at 2. If the first
        // frame comes at 100, the shift of 100 makes it due at 102 instead of long overdue.
        for (auto& load : loads_) load.due += shift;
        for (auto& [id, ad] : ads_)
            if (ad.stage == Stage::Showing) ad.shownAt += shift;
        now_ = unscaledNow;
        clockStarted_ = true;
        return;
    }
    // The clock never runs backwards: an earlier time leaves due loads and countdowns where they
    // were.
    now_ = std::max(now_, unscaledNow);
}

// The flag changes nothing here, because callbacks go through `queue_` whatever its value.
void SimulatedAdNetwork::setMainThreadDelivery(bool) {}

// Consent is kept and logged by `initialize()`; it has no influence on whether ads load or show.
void SimulatedAdNetwork::setUserConsent(bool granted) { consent_.userConsent = granted; }
void SimulatedAdNetwork::setDoNotSell(bool doNotSell) { consent_.doNotSell = doNotSell; }
void SimulatedAdNetwork::setCcpaConsent(bool granted) { consent_.ccpaConsent = granted; }

void SimulatedAdNetwork::setGdprConsent(bool granted, const std::string& consentTextVersion) {
    consent_.gdprConsent = granted;
    consent_.gdprConsentVersion = consentTextVersion;
}

void SimulatedAdNetwork::setConsentMetadata(const std::string& name, bool value) { consent_.setMetadata(name, value); }

void SimulatedAdNetwork::setRequestConfiguration(const RequestConfiguration& configuration) {
    requestConfiguration_ = configuration;
}

// The logged copies start unset and so differ from any value, which makes the first call write
// both lines even for default settings.
void SimulatedAdNetwork::logSetupOnce() {
    // Start-up may be asked for again in one run; repeat the lines only when something changed.
    if (loggedConsent_ != consent_) {
        Log::info("Ad network: consent " + consent_.describe());
        loggedConsent_ = consent_;
    }
    if (loggedConfiguration_ != requestConfiguration_) {
        Log::info("Ad network: request configuration " + requestConfiguration_.describe());
        loggedConfiguration_ = requestConfiguration_;
    }
}

// Completion is posted, not called from here, so the caller finishes its own work first. Each call
// posts its own callback, and loading does not depend on this having been called.
void SimulatedAdNetwork::initialize(InitializationCallback onComplete) {
    logSetupOnce();
    Log::info("Ad network: started");
    if (!onComplete) return;
    queue_.post([onComplete] { onComplete(InitializationStatus{{{"simulated", true}}}); });
}

// A chance of 0.25 succeeds for draws from 0 up to but not including 0.25. Each draw advances
// `random_`, so adding or moving a roll changes the later outcomes of a seeded run.
bool SimulatedAdNetwork::roll(double chance) {
    // Rates of exactly 0 and 1 never consume randomness, so they stay deterministic.
    if (chance <= 0.0) return false;
    if (chance >= 1.0) return true;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < chance;
}

void SimulatedAdNetwork::postAdEvent(std::uint64_t id, std::function<void(const FullScreenAdEvents&)> call) {
    // Looked up at delivery: a destroyed ad gets no more events, and handlers
    // attached after the request still hear about it.
    queue_.post([this, id, call] {
        auto it = ads_.find(id);
        if (it == ads_.end()) return;
        FullScreenAdEvents events = it->second.events; // the handler may destroy the ad
        call(events);
    });
}

// Follows the same delivery rules as `postAdEvent`, for banners.
void SimulatedAdNetwork::postBannerEvent(std::uint64_t id, std::function<void(const BannerEvents&)> call) {
    queue_.post([this, id, call] {
        auto it = banners_.find(id);
        if (it == banners_.end()) return;
        // A copy, since the handler may destroy the banner or replace its events while it is
        // running.
        BannerEvents events = it->second.events;
        call(events);
    });
}

// The new ad's id reaches the caller only through `onResult`. Even an invalid request is answered
// through the queue, so the callback never runs inside this call.
void SimulatedAdNetwork::loadAd(AdFormat format, const std::string& adUnitId, AdLoadCallback onResult) {
    if (format == AdFormat::Banner) {
        Log::info(describe(format, adUnitId) + " failed to load: banners load into a banner view");
        if (onResult)
            queue_.post([onResult] {
                onResult({AdId{}, {AdErrorCode::InvalidRequest, "banners load into a banner view"}});
            });
        return;
    }
    // Ads and banners share one counter, so `resolveLoad` can look an id up in both maps and match
    // at most one. Ids start at 1, which leaves 0 free to mean that nothing is on screen.
    std::uint64_t id = nextId_++;
    Ad ad;
    ad.format = format;
    ad.adUnitId = adUnitId;
    ads_.emplace(id, std::move(ad));
    // Only the due time is fixed here; success is rolled when the load resolves. Requested at 10
    // with a latency of 1.5, it resolves in the first pump that reaches 11.5.
    loads_.push_back({id, now_ + config_.settings(format).loadLatency, std::move(onResult)});
    Log::info(describe(format, adUnitId) + " load requested");
}

// Takes the due loads out of `loads_` first, then resolves them by due time, not by request order:
// at time 3, one due at 2.5 goes before one due at 3. Stable steps keep request order for ties,
// which keeps rolls and callbacks repeatable.
void SimulatedAdNetwork::resolveDueLoads() {
    std::vector<PendingLoad> due;
    auto split = std::stable_partition(loads_.begin(), loads_.end(),
                                       [&](const PendingLoad& l) { return l.due > now_ + timeEpsilon; });
    std::move(split, loads_.end(), std::back_inserter(due));
    loads_.erase(split, loads_.end());
    std::stable_sort(due.begin(), due.end(), [](const PendingLoad& a, const PendingLoad& b) { return a.due < b.due; });
    for (auto& load : due) resolveLoad(load);
}

// Settles one load for either an ad or a banner. The id alone tells which, as a pending load does
// not store its kind.
void SimulatedAdNetwork::resolveLoad(PendingLoad& load) {
    auto adIt = ads_.find(load.id);
    auto bannerIt = banners_.find(load.id);
    AdFormat format = adIt != ads_.end() ? adIt->second.format : AdFormat::Banner;
    const std::string* unit = adIt != ads_.end()        ? &adIt->second.adUnitId
                              : bannerIt != banners_.end() ? &bannerIt->second.adUnitId
                                                          : nullptr;
    if (!unit) return; // destroyed while loading

    const AdFormatSettings& settings = config_.settings(format);
    std::optional<AdError> error;
    // The fill rate applies only to loads that did not fail. With a failure rate of 0.1 and a fill
    // rate of 0.8, 10 % end in a network error, 18 % in no fill and 72 % load.
    if (roll(settings.loadFailureRate)) error = AdError{AdErrorCode::NetworkError, "network error"};
    else if (!roll(settings.fillRate)) error = AdError{AdErrorCode::NoFill, "no fill"};

    // Must come before the erase below: `unit` points into the map entry that a failed ad loses.
    if (error) Log::info(describe(format, *unit) + " failed to load: " + error->message);
    else Log::info(describe(format, *unit) + " loaded");

    if (bannerIt != banners_.end()) {
        bannerIt->second.filled = !error;
        if (error) {
            postBannerEvent(load.id, [e = *error](const BannerEvents& ev) {
                if (ev.onFailedToLoad) ev.onFailedToLoad(e);
            });
        } else {
            postBannerEvent(load.id, [](const BannerEvents& ev) { if (ev.onLoaded) ev.onLoaded(); });
        }
        return;
    }
    AdLoadResult result;
    if (error) {
        // A failed ad leaves no entry behind, and the result keeps its default id; trying again
        // takes a new `loadAd`.
        ads_.erase(adIt);
        result.error = *error;
    } else {
        adIt->second.stage = Stage::Ready;
        result.ad = AdId{load.id};
    }
    if (load.onResult) queue_.post([cb = std::move(load.onResult), result] { cb(result); });
}

void SimulatedAdNetwork::setAdEvents(AdId ad, FullScreenAdEvents events) {
    auto it = ads_.find(ad.value);
    if (it != ads_.end()) it->second.events = std::move(events);
}

// Looks at this ad alone. It can be true while another ad is up, in which case showing still fails
// with AlreadyShowing.
bool SimulatedAdNetwork::canShowAd(AdId ad) const {
    auto it = ads_.find(ad.value);
    return it != ads_.end() && it->second.stage == Stage::Ready;
}

void SimulatedAdNetwork::showAd(AdId ad) { show(ad, {}); }

void SimulatedAdNetwork::showRewardedAd(AdId ad, RewardCallback onReward) { show(ad, std::move(onReward)); }

// NotReady and AlreadyShowing leave the stage as it was, so a ready ad refused because of another
// can be shown later. A rolled ShowFailed uses the ad up. The roll comes last, so refused calls
// consume no randomness. On any failure `onReward` is dropped.
void SimulatedAdNetwork::show(AdId id, RewardCallback onReward) {
    auto it = ads_.find(id.value);
    if (it == ads_.end()) return; // unknown or destroyed: nobody to tell
    Ad& ad = it->second;

    std::optional<AdError> error;
    if (ad.stage != Stage::Ready) error = AdError{AdErrorCode::NotReady, "ad is not ready"};
    else if (onScreen_ != 0) error = AdError{AdErrorCode::AlreadyShowing, "another ad is showing"};
    else if (roll(config_.settings(ad.format).showFailureRate)) {
        ad.stage = Stage::Used;
        error = AdError{AdErrorCode::ShowFailed, "show failed"};
    }
    if (error) {
        Log::info(describe(ad.format, ad.adUnitId) + " failed to show: " + error->message);
        postAdEvent(id.value, [e = *error](const FullScreenAdEvents& ev) {
            if (ev.onFailedToShow) ev.onFailedToShow(e);
        });
        return;
    }

    ad.stage = Stage::Showing;
    ad.shownAt = now_;
    ad.onReward = std::move(onReward);
    // Set at once, not at the next pump, so a second ad shown in the same frame is refused.
    onScreen_ = id.value;
    Log::info(describe(ad.format, ad.adUnitId) + " shown");
    postAdEvent(id.value, [](const FullScreenAdEvents& ev) { if (ev.onOpened) ev.onOpened(); });
    postAdEvent(id.value, [](const FullScreenAdEvents& ev) { if (ev.onImpression) ev.onImpression(); });
    postAdEvent(id.value, [v = simulatedValue(ad.format)](const FullScreenAdEvents& ev) {
        if (ev.onPaid) ev.onPaid(v);
    });
}

// With `closeAfter` 5, an ad shown at 10 has 3 seconds left at 12. A remainder within the epsilon
// counts as 0, so callers can compare with 0 exactly.
double SimulatedAdNetwork::secondsLeft(const Ad& ad) const {
    double left = config_.settings(ad.format).closeAfter - (now_ - ad.shownAt);
    return left <= timeEpsilon ? 0.0 : left;
}

// Called from both the pump and the close button; `rewardGranted` keeps the reward to one per ad.
void SimulatedAdNetwork::grantRewardIfDue(std::uint64_t id, Ad& ad) {
    if (ad.format != AdFormat::Rewarded || ad.rewardGranted || secondsLeft(ad) > 0.0) return;
    // With `rewardWatched` off, the countdown ends and the ad can close, but no reward is given.
    if (!config_.settings(ad.format).rewardWatched) return;
    ad.rewardGranted = true;
    Log::info(describe(ad.format, ad.adUnitId) + " reward earned");
    if (!ad.onReward) return;
    queue_.post([this, id, cb = ad.onReward] {
        // Checked at delivery: an ad destroyed before the queue drains gives no reward.
        if (ads_.count(id)) cb(Reward{});
    });
}

// The entry stays in `ads_` as Used until `destroyAd`, since the posted `onClosed` has to find it
// at delivery.
void SimulatedAdNetwork::close(std::uint64_t id, Ad& ad) {
    ad.stage = Stage::Used;
    onScreen_ = 0;
    Log::info(describe(ad.format, ad.adUnitId) + " closed");
    postAdEvent(id, [](const FullScreenAdEvents& ev) { if (ev.onClosed) ev.onClosed(); });
}

void SimulatedAdNetwork::updateFullScreenAd() {
    auto it = ads_.find(onScreen_);
    if (it == ads_.end()) return;
    // The reward is earned when the countdown ends, with the ad still up, and is posted ahead of
    // `onClosed`.
    grantRewardIfDue(it->first, it->second);
    if (options_.autoClose && secondsLeft(it->second) <= 0.0) close(it->first, it->second);
}

bool SimulatedAdNetwork::pressClose() {
    auto it = ads_.find(onScreen_);
    if (it == ads_.end() || secondsLeft(it->second) > 0.0) return false;
    // Needed when `closeAfter` is 0: the ad can be shown and closed with no pump between, and the
    // reward must still be posted before `onClosed`.
    grantRewardIfDue(it->first, it->second);
    close(it->first, it->second);
    return true;
}

// Frees the screen for another ad but posts no `onClosed`; events still queued for this ad are
// dropped at delivery.
void SimulatedAdNetwork::destroyAd(AdId ad) {
    if (ad.value == onScreen_) onScreen_ = 0;
    ads_.erase(ad.value);
    std::erase_if(loads_, [&](const PendingLoad& l) { return l.id == ad.value; });
}

std::optional<FullScreenAdState> SimulatedAdNetwork::fullScreenAd() const {
    auto it = ads_.find(onScreen_);
    if (it == ads_.end()) return std::nullopt;
    // `canClose` comes from the same figure that `pressClose()` tests, so the button drawn and the
    // press agree.
    double left = secondsLeft(it->second);
    return FullScreenAdState{AdId{it->first}, it->second.format, it->second.adUnitId, left, left <= 0.0};
}

// The banner starts hidden and empty. It needs both `loadBanner` and `showBanner`, in either
// order.
BannerId SimulatedAdNetwork::createBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    std::uint64_t id = nextId_++;
    Banner banner;
    banner.adUnitId = adUnitId;
    banner.size = size;
    banner.position = position;
    banners_.emplace(id, std::move(banner));
    return BannerId{id};
}

void SimulatedAdNetwork::setBannerEvents(BannerId banner, BannerEvents events) {
    auto it = banners_.find(banner.value);
    if (it != banners_.end()) it->second.events = std::move(events);
}

void SimulatedAdNetwork::loadBanner(BannerId banner) {
    auto it = banners_.find(banner.value);
    if (it == banners_.end()) return;
    // A new request replaces the pending one and restarts the latency, so a banner has at most one
    // load waiting. With a latency of 2, a load due at 11 and asked for again at 10 is due at 12.
    std::erase_if(loads_, [&](const PendingLoad& l) { return l.id == banner.value; });
    it->second.filled = false;
    // Each successful load may count one impression, so a reload makes the banner eligible again.
    it->second.impressionCounted = false;
    loads_.push_back({banner.value, now_ + config_.settings(AdFormat::Banner).loadLatency, {}});
    Log::info(describe(AdFormat::Banner, it->second.adUnitId) + " load requested");
}

void SimulatedAdNetwork::showBanner(BannerId banner) {
    auto it = banners_.find(banner.value);
    if (it == banners_.end() || it->second.visible) return;
    it->second.visible = true;
    Log::info(describe(AdFormat::Banner, it->second.adUnitId) + " shown (" + it->second.size.describe() + ", " +
              std::string(adPositionName(it->second.position)) + ")");
}

// Keeps `filled` and `impressionCounted`, so hiding and showing the same loaded ad does not count
// a second impression.
void SimulatedAdNetwork::hideBanner(BannerId banner) {
    auto it = banners_.find(banner.value);
    if (it == banners_.end() || !it->second.visible) return;
    it->second.visible = false;
    Log::info(describe(AdFormat::Banner, it->second.adUnitId) + " hidden");
}

void SimulatedAdNetwork::destroyBanner(BannerId banner) {
    // Hidden first, while the entry still exists, so that a visible banner's removal shows in the
    // log.
    hideBanner(banner);
    banners_.erase(banner.value);
    std::erase_if(loads_, [&](const PendingLoad& l) { return l.id == banner.value; });
}

// Counts in the first pump that finds the banner both visible and filled. Events are only posted,
// so no handler can change `banners_` during the loop.
void SimulatedAdNetwork::countBannerImpressions() {
    for (auto& [id, banner] : banners_) {
        if (!banner.visible || !banner.filled || banner.impressionCounted) continue;
        banner.impressionCounted = true;
        postBannerEvent(id, [](const BannerEvents& ev) { if (ev.onImpression) ev.onImpression(); });
        postBannerEvent(id, [v = simulatedValue(AdFormat::Banner)](const BannerEvents& ev) {
            if (ev.onPaid) ev.onPaid(v);
        });
    }
}

void SimulatedAdNetwork::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return; // a minimised window keeps the last real size
    options_.screenWidth = width;
    options_.screenHeight = height;
}

std::vector<BannerState> SimulatedAdNetwork::visibleBanners() const {
    std::vector<BannerState> shown;
    visibleBanners(shown);
    return shown;
}

// Overwrites the entries of `out` in place, in id order, which is creation order.
void SimulatedAdNetwork::visibleBanners(std::vector<BannerState>& out) const {
    size_t n = 0;
    for (const auto& [id, banner] : banners_) {
        if (!banner.visible) continue;
        if (n == out.size()) out.emplace_back();
        // The slot may still describe another banner from the last call, so every field has to be
        // assigned.
        BannerState& state = out[n++];
        state.banner = BannerId{id};
        state.adUnitId.assign(banner.adUnitId);
        state.size = banner.size;
        state.width = banner.size.width;
        state.height = banner.size.height;
        state.position = banner.position;
        state.filled = banner.filled;
        if (banner.size.kind == AdSize::Kind::AnchoredAdaptive) {
            // The height anchored adaptive banners get on phones: 15 % of their width, but
            // no more than 15 % of the screen's height (a landscape banner stays low) or 90,
            // and never below 50.
            state.width = banner.size.width == AdSize::fullWidth ? options_.screenWidth : banner.size.width;
            const double tallest = std::min(options_.screenHeight * 0.15, 90.0);
            // On a 360 x 640 screen a full-width banner is 54 high. At 640 x 360 its 96 is cut to
            // 54 by the screen's height, at 800 x 1280 its 120 is cut to 90, and a 320-wide one is
            // raised from 48 to 50.
            state.height = std::max(static_cast<int>(std::lround(std::min(state.width * 0.15, tallest))), 50);
        }
    }
    // Drops entries left over from a call that had more visible banners.
    out.resize(n);
}

} // namespace limber
