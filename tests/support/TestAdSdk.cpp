/*
 * An ad SDK double that a test drives by hand. Calls from the game are recorded and change state
 * at once, while the callbacks they lead to are posted to a queue that pump() drains, so a test
 * must pump after finishing a load or firing an event before the game hears of it. Loads wait as
 * pending until the test completes or fails them; a completed one becomes an ad that can be shown,
 * closed and destroyed. Banners are kept apart from these, with their own records and handlers.
 */
#include "tests/support/TestAdSdk.h"

#include <algorithm>

namespace limber {

void TestAdSdk::pump(double) { queue_.drain(); }

void TestAdSdk::setMainThreadDelivery(bool enabled) { mainThreadDelivery_ = enabled; }
void TestAdSdk::setUserConsent(bool granted) { consent_.userConsent = granted; }
void TestAdSdk::setDoNotSell(bool doNotSell) { consent_.doNotSell = doNotSell; }
void TestAdSdk::setCcpaConsent(bool granted) { consent_.ccpaConsent = granted; }

void TestAdSdk::setGdprConsent(bool granted, const std::string& consentTextVersion) {
    consent_.gdprConsent = granted;
    consent_.gdprConsentVersion = consentTextVersion;
}

void TestAdSdk::setConsentMetadata(const std::string& name, bool value) { consent_.setMetadata(name, value); }

void TestAdSdk::setRequestConfiguration(const RequestConfiguration& configuration) {
    requestConfiguration_ = configuration;
}

void TestAdSdk::initialize(InitializationCallback onComplete) {
    // Counted even when the callback is empty. Nothing is answered until finishInitialization().
    ++initializeCalls_;
    pendingInitializations_.push_back(std::move(onComplete));
}

void TestAdSdk::finishInitialization(std::optional<InitializationStatus> status) {
    // Every waiting caller gets the same status, an empty one included. The list is then cleared,
    // so a second call posts nothing unless initialize() has run again.
    for (auto& callback : pendingInitializations_)
        if (callback) queue_.post([callback, status] { callback(status); });
    pendingInitializations_.clear();
}

void TestAdSdk::loadAd(AdFormat format, const std::string& adUnitId, AdLoadCallback onResult) {
    // The ad's id is fixed at the request, not at completion, and banners draw on the same
    // counter, so an ad and a banner never share a number.
    loads_.push_back({format, adUnitId, AdId{nextId_++}, true});
    // The pending entry refers to its record by index, which stays right as loads_ grows.
    pendingLoads_.push_back({loads_.size() - 1, std::move(onResult)});
}

// Entries are in request order, so the first match is the oldest. With loads of A, B, A waiting,
// completing A twice settles the first and then the third. The pointer is good only until
// pendingLoads_ changes.
TestAdSdk::PendingLoad* TestAdSdk::oldestPending(const std::string& adUnitId) {
    for (auto& load : pendingLoads_)
        if (loads_[load.record].adUnitId == adUnitId) return &load;
    return nullptr;
}

int TestAdSdk::pendingLoadCount(const std::string& adUnitId) const {
    return static_cast<int>(std::count_if(loads_.begin(), loads_.end(), [&](const AdLoadRecord& r) {
        return r.pending && r.adUnitId == adUnitId;
    }));
}

AdId TestAdSdk::completeLoad(const std::string& adUnitId) {
    PendingLoad* load = oldestPending(adUnitId);
    if (!load) return {};
    AdLoadRecord& record = loads_[load->record];
    // pendingLoadCount() reads this flag, not pendingLoads_, so the flag and the entry's removal
    // must go together.
    record.pending = false;
    // The ad exists from here on, before its callback is delivered, so a test can use the returned
    // id straight away.
    ads_[record.ad.value] = Ad{record.format, record.adUnitId};
    // The callback is moved out before the erase below destroys its entry.
    if (load->onResult) queue_.post([cb = std::move(load->onResult), id = record.ad] { cb({id, {}}); });
    pendingLoads_.erase(pendingLoads_.begin() + (load - pendingLoads_.data()));
    return record.ad;
}

// The failed load's id never enters ads_; the callback gets an empty AdId with the error. False
// means nothing was pending for the unit.
bool TestAdSdk::failLoad(const std::string& adUnitId, AdError error) {
    PendingLoad* load = oldestPending(adUnitId);
    if (!load) return false;
    loads_[load->record].pending = false;
    if (load->onResult) queue_.post([cb = std::move(load->onResult), error] { cb({AdId{}, error}); });
    pendingLoads_.erase(pendingLoads_.begin() + (load - pendingLoads_.data()));
    return true;
}

void TestAdSdk::setAdEvents(AdId ad, FullScreenAdEvents events) {
    auto it = ads_.find(ad.value);
    if (it != ads_.end()) it->second.events = std::move(events);
}

bool TestAdSdk::canShowAd(AdId ad) const {
    auto it = ads_.find(ad.value);
    if (it == ads_.end()) return false;
    // A scripted answer wins over the stage and holds until the ad is destroyed. An unknown or
    // destroyed ad is refused before this.
    if (it->second.canShowOverride) return *it->second.canShowOverride;
    return it->second.stage == Stage::Ready;
}

void TestAdSdk::setCanShow(AdId ad, bool canShow) {
    auto it = ads_.find(ad.value);
    if (it != ads_.end()) it->second.canShowOverride = canShow;
}

void TestAdSdk::showAd(AdId ad) {
    auto it = ads_.find(ad.value);
    // Showing an unknown or destroyed ad is still recorded, with these defaults: interstitial
    // format and an empty unit id.
    AdShowRecord record{ad, AdFormat::Interstitial, "", false};
    if (it != ads_.end()) {
        record.format = it->second.format;
        record.adUnitId = it->second.adUnitId;
        it->second.stage = Stage::Showing;
    }
    shows_.push_back(std::move(record));
}

void TestAdSdk::showRewardedAd(AdId ad, RewardCallback onReward) {
    showAd(ad);
    // Read before onReward is moved from below; back() is the record showAd() has just added.
    shows_.back().withRewardCallback = static_cast<bool>(onReward);
    auto it = ads_.find(ad.value);
    if (it != ads_.end()) it->second.onReward = std::move(onReward);
}

void TestAdSdk::destroyAd(AdId ad) {
    destroyedAds_.push_back(ad);
    ads_.erase(ad.value);
}

// Handlers are also read at delivery, so ones set after the event was posted but before the pump
// still hear it. The call works on a copy, so changes it makes to the Ad are lost.
void TestAdSdk::postAdEvent(AdId ad, std::function<void(Ad&)> call) {
    // Looked up at delivery, so an ad destroyed in between hears nothing.
    queue_.post([this, ad, call] {
        auto it = ads_.find(ad.value);
        if (it == ads_.end()) return;
        Ad copy = it->second; // the handler may destroy the ad
        call(copy);
    });
}

void TestAdSdk::failShow(AdId ad, AdError error) {
    auto it = ads_.find(ad.value);
    // The stage changes now, the event comes with the pump: canShowAd() is already false in
    // between, unless scripted otherwise.
    if (it != ads_.end()) it->second.stage = Stage::Done;
    postAdEvent(ad, [error](Ad& a) { if (a.events.onFailedToShow) a.events.onFailedToShow(error); });
}

void TestAdSdk::fireOpened(AdId ad) {
    postAdEvent(ad, [](Ad& a) { if (a.events.onOpened) a.events.onOpened(); });
}

void TestAdSdk::fireImpression(AdId ad) {
    postAdEvent(ad, [](Ad& a) { if (a.events.onImpression) a.events.onImpression(); });
}

void TestAdSdk::fireClick(AdId ad) {
    postAdEvent(ad, [](Ad& a) { if (a.events.onClicked) a.events.onClicked(); });
}

void TestAdSdk::firePaid(AdId ad, AdValue value) {
    postAdEvent(ad, [value](Ad& a) { if (a.events.onPaid) a.events.onPaid(value); });
}

// Reaches a handler only once showRewardedAd() has stored one. The handler stays, so granting
// twice rewards twice, and the ad still has to be closed separately.
void TestAdSdk::grantReward(AdId ad, Reward reward) {
    postAdEvent(ad, [reward](Ad& a) { if (a.onReward) a.onReward(reward); });
}

void TestAdSdk::closeAd(AdId ad) {
    auto it = ads_.find(ad.value);
    if (it != ads_.end()) it->second.stage = Stage::Done;
    postAdEvent(ad, [](Ad& a) { if (a.events.onClosed) a.events.onClosed(); });
}

BannerId TestAdSdk::createBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    BannerId id{nextId_++};
    BannerRecord record;
    record.banner = id;
    record.adUnitId = adUnitId;
    record.size = size;
    record.position = position;
    banners_.push_back(std::move(record));
    return id;
}

// Finds live banners only, which makes every call on a destroyed banner do nothing.
BannerRecord* TestAdSdk::bannerRecord(BannerId banner) {
    for (auto& record : banners_)
        if (record.banner == banner && !record.destroyed) return &record;
    return nullptr;
}

// Finds destroyed banners too, so a test can still read their counts afterwards.
const BannerRecord* TestAdSdk::banner(BannerId banner) const {
    for (const auto& record : banners_)
        if (record.banner == banner) return &record;
    return nullptr;
}

void TestAdSdk::setBannerEvents(BannerId banner, BannerEvents events) {
    if (bannerRecord(banner)) bannerEvents_[banner.value] = std::move(events);
}

void TestAdSdk::loadBanner(BannerId banner) {
    // Only counts the request; the result comes when the test calls completeBannerLoad() or
    // failBannerLoad().
    if (auto* record = bannerRecord(banner)) ++record->loadRequests;
}

void TestAdSdk::showBanner(BannerId banner) {
    if (auto* record = bannerRecord(banner)) {
        ++record->showCalls;
        record->visible = true;
    }
}

void TestAdSdk::hideBanner(BannerId banner) {
    if (auto* record = bannerRecord(banner)) {
        ++record->hideCalls;
        record->visible = false;
    }
}

void TestAdSdk::destroyBanner(BannerId banner) {
    if (auto* record = bannerRecord(banner)) {
        record->visible = false;
        record->destroyed = true;
        // Events already posted but not yet pumped find no handlers after this and are dropped.
        bannerEvents_.erase(banner.value);
    }
}

void TestAdSdk::postBannerEvent(BannerId banner, std::function<void(const BannerEvents&)> call) {
    queue_.post([this, banner, call] {
        auto it = bannerEvents_.find(banner.value);
        if (it == bannerEvents_.end()) return;
        // Copied because the handler may destroy the banner, which erases the entry while it is
        // running.
        BannerEvents events = it->second;
        call(events);
    });
}

void TestAdSdk::completeBannerLoad(BannerId banner) {
    postBannerEvent(banner, [](const BannerEvents& ev) { if (ev.onLoaded) ev.onLoaded(); });
}

void TestAdSdk::failBannerLoad(BannerId banner, AdError error) {
    postBannerEvent(banner, [error](const BannerEvents& ev) { if (ev.onFailedToLoad) ev.onFailedToLoad(error); });
}

void TestAdSdk::clickBanner(BannerId banner) {
    postBannerEvent(banner, [](const BannerEvents& ev) { if (ev.onClicked) ev.onClicked(); });
}

void TestAdSdk::fireBannerImpression(BannerId banner) {
    postBannerEvent(banner, [](const BannerEvents& ev) { if (ev.onImpression) ev.onImpression(); });
}

void TestAdSdk::fireBannerPaid(BannerId banner, AdValue value) {
    postBannerEvent(banner, [value](const BannerEvents& ev) { if (ev.onPaid) ev.onPaid(value); });
}

} // namespace limber
