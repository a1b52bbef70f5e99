// AdsManager: banner slots by index and the layouts the slot array is built for.
#include "game/monetisation/AdsManager.h"

#include "game/monetisation/BannerLayouts.h"
#include "game/monetisation/FirebaseManager.h"

namespace limber {

// An index below zero or past the end is merely not eligible, so the callers below skip it instead
// of reading outside the array.
bool AdsManager::IsThisBannerEligible(int bannerIndex) const {
    return bannerIndex >= 0 && static_cast<size_t>(bannerIndex) < bannerAd.size();
}

bool AdsManager::isBannerShowing(int bannerIndex) const {
    return IsThisBannerEligible(bannerIndex) && bannerAd[static_cast<size_t>(bannerIndex)].isShowing;
}

// A missing FirebaseManager does not hold banners back; only one that exists and answers no does.
void AdsManager::ShowBanner(int bannerIndex) {
    FirebaseManager* remote = instanceOf<FirebaseManager>();
    if ((remote && !remote->CanShowBanner()) || !IsInternetReachable()) return;
    if (IsThisBannerEligible(bannerIndex)) bannerAd[static_cast<size_t>(bannerIndex)].ShowBanner();
}

void AdsManager::HideBanner(int bannerIndex) {
    if (IsThisBannerEligible(bannerIndex)) bannerAd[static_cast<size_t>(bannerIndex)].HideBanner();
}

// ShowBanner can refuse because of the remote switch or a missing connection, while HideBanner has
// no such condition, so a layout's hides take effect even when its shows are refused.
void AdsManager::applyLayout(const BannerLayout& layout) {
    for (int index : layout.shows) ShowBanner(index);
    for (int index : layout.hides) HideBanner(index);
}

void AdsManager::ShowAdoptiveBanner() { applyLayout(BannerLayouts::adaptive); }
void AdsManager::ShowMRC() { applyLayout(BannerLayouts::mediumRectangle); }
void AdsManager::ShowLeftandRight() { applyLayout(BannerLayouts::pair); }
void AdsManager::HideMRCGamePlay() { applyLayout(BannerLayouts::pair); }

} // namespace limber
