// AdsManager: the three rewarded tiers and the hand-over of a granted reward.
#include "game/monetisation/AdsManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/WhileAlive.h"
#include "game/monetisation/FirebaseManager.h"

#include <memory>

namespace limber {

void AdsManager::loadRewarded(int tier) {
    rewardedSlots_[static_cast<size_t>(tier)].load(sdk(), [this, tier](AdId ad) { registerRewardedHandlers(tier, ad); });
}

void AdsManager::registerRewardedHandlers(int tier, AdId ad) {
    AdSdk* ads = sdk();
    if (!ads) return;
    FullScreenAdEvents events;
    // Closed before the reward was earned: no reward and no popup, only a new ad.
    events.onClosed = whileAlive(*this, [this, tier] { loadRewarded(tier); });
    events.onFailedToShow = whileAlive(*this, [this, tier](const AdError&) {
        RewardedAdResult(false);
        loadRewarded(tier);
    });
    ads->setAdEvents(ad, std::move(events));
}

void AdsManager::Load01RewardedAd() { loadRewarded(0); }
void AdsManager::Load02RewardedAd() { loadRewarded(1); }
void AdsManager::Load03RewardedAd() { loadRewarded(2); }
void AdsManager::Register01RewardedAdEventHandlers(AdId ad) { registerRewardedHandlers(0, ad); }
void AdsManager::Register02RewardedAdEventHandlers(AdId ad) { registerRewardedHandlers(1, ad); }
void AdsManager::Register03RewardedAdEventHandlers(AdId ad) { registerRewardedHandlers(2, ad); }
bool AdsManager::Is01RewardedAdReadyToShow() const { return rewardedSlots_[0].isReady(sdk()); }
bool AdsManager::Is02RewardedAdReadyToShow() const { return rewardedSlots_[1].isReady(sdk()); }
bool AdsManager::Is03RewardedAdReadyToShow() const { return rewardedSlots_[2].isReady(sdk()); }

void AdsManager::ShowRewardedAd() {
    if (!IsInternetReachable()) {
        RewardedAdResult(false);
        return;
    }
    AdSdk* ads = sdk();
    int tier = 0;
    while (tier < 3 && !rewardedSlots_[static_cast<size_t>(tier)].isReady(ads)) ++tier;
    if (tier == 3) {
        RewardedAdResult(false);
        Load01RewardedAd();
        Load02RewardedAd();
        Load03RewardedAd();
        return;
    }
    // The return from the background after this ad is not an app-open occasion.
    canCallShowAppOpenAd = false;
    ads->showRewardedAd(rewardedSlots_[static_cast<size_t>(tier)].ad(),
                        whileAlive(*this, [this, tier](const Reward&) { rewardEarned(tier); }));
}

void AdsManager::rewardEarned(int tier) {
    RewardedAdResult(true);
    // A lower tier was used because the tier above it was empty: ask for it again.
    if (tier > 0) loadRewarded(tier - 1);
}

void AdsManager::RewardedAdResult(bool result) {
    if (!result) {
        ShowNoAdAvailable();
        return;
    }
    // The time scale is left as it is: a reward comes in while the shop or a profile
    // panel is open, and that screen's pause lasts until the screen closes.
    deliverReward(runtime(), rewardReceivers, RewardedAdFor);
    if (FirebaseManager* analytics = instanceOf<FirebaseManager>()) analytics->RewardedAdWatchedFor(RewardedAdFor);
}

} // namespace limber
