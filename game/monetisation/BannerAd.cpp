/*
 * Drives one banner slot from its editor-set fields to a live view in the ad SDK. Creating the
 * view stores the SDK pointer and the view's id, attaches the event handlers, hides the view and
 * starts a load; until then showing, hiding and loading do nothing. The SDK's events later report
 * the load result into the slot's loaded flag, and a click starts a fresh load. The position and
 * size fields are translated into the SDK's own types, with a fallback for values outside the
 * enums.
 */
#include "game/monetisation/BannerAd.h"

#include <array>

namespace limber {

AdPosition bannerAnchor(BannerPositions position) {
    // The enum's value is the index here, so the order must follow BannerPositions: BottomCentre
    // is 3 and picks Bottom.
    static constexpr std::array<AdPosition, 7> anchors = {
        AdPosition::Top,         AdPosition::TopRight,   AdPosition::TopLeft, AdPosition::Bottom,
        AdPosition::BottomRight, AdPosition::BottomLeft, AdPosition::Center,
    };
    auto index = static_cast<std::int32_t>(position);
    if (index < 0 || index >= static_cast<std::int32_t>(anchors.size())) return AdPosition::TopRight;
    return anchors[static_cast<size_t>(index)];
}

AdSize bannerAdSize(BannerSizes size) {
    switch (size) {
    case BannerSizes::Standard_320x50: return AdSize::standard();
    case BannerSizes::Large_320x100: return AdSize::custom(320, 100);
    case BannerSizes::MediumRectangle_300x250: return AdSize::mediumRectangle();
    case BannerSizes::Adaptive_AutoWidthHeight: return AdSize::anchoredAdaptive(AdSize::fullWidth);
    }
    // Reached when the stored number matches no enumerator, which an enum with a fixed underlying
    // type can hold.
    return AdSize::standard();
}

void BannerAd::CreateBannerAdView(AdSdk& sdk, Locator self, std::function<void()> onClicked) {
    // Start-up can run again in one run; the earlier view would otherwise stay
    // on screen with nobody able to hide it.
    if (sdk_ && BannerAdView) sdk_->destroyBanner(BannerAdView);
    sdk_ = &sdk;
    BannerAdView = sdk.createBanner(BannerAdId, GetBannerAdSize(), GetBannerPosition());
    isBannerAdLoaded = false;
    // The handlers are attached before LoadBanner runs, so the result of the first load finds them
    // in place.
    ListenToAdEvents(std::move(self), std::move(onClicked));
    HideBanner();
    LoadBanner();
}

void BannerAd::ListenToAdEvents(Locator self, std::function<void()> onClicked) {
    if (!sdk_ || !BannerAdView) return;
    // The id is captured by value: once the slot holds a newer view, a late event of the old one
    // no longer matches and is dropped.
    BannerId view = BannerAdView;
    // Each event finds the slot again and ignores a view the slot no longer holds.
    auto slot = [self, view]() -> BannerAd* {
        BannerAd* b = self ? self() : nullptr;
        return b && b->BannerAdView == view ? b : nullptr;
    };
    BannerEvents events;
    events.onLoaded = [slot] {
        if (BannerAd* b = slot()) b->isBannerAdLoaded = true;
    };
    events.onFailedToLoad = [slot](const AdError&) {
        if (BannerAd* b = slot()) b->isBannerAdLoaded = false;
    };
    events.onClicked = [slot, onClicked] {
        BannerAd* b = slot();
        if (!b) return;
        if (onClicked) onClicked();
        // The clicked handler may have run game code; find the slot again.
        if ((b = slot())) b->LoadBanner();
    };
    sdk_->setBannerEvents(BannerAdView, std::move(events));
}

void BannerAd::LoadBanner() {
    // The flag stays false until onLoaded arrives, so a ShowBanner call in the meantime requests
    // another load.
    isBannerAdLoaded = false;
    if (sdk_ && BannerAdView) sdk_->loadBanner(BannerAdView);
}

void BannerAd::ShowBanner() {
    if (!sdk_ || !BannerAdView) return;
    if (!isBannerAdLoaded) LoadBanner();
    // Records that the slot was asked to show, whether or not an ad has loaded yet.
    isShowing = true;
    sdk_->showBanner(BannerAdView);
}

void BannerAd::HideBanner() {
    if (!sdk_ || !BannerAdView) return;
    sdk_->hideBanner(BannerAdView);
    isShowing = false;
}

const std::vector<std::pair<BannerPositions, const char*>>& EnumNames<BannerPositions>::values() {
    static const std::vector<std::pair<BannerPositions, const char*>> names = {
        {BannerPositions::TopCentre, "TopCentre"},       {BannerPositions::TopRight, "TopRight"},
        {BannerPositions::TopLeft, "TopLeft"},           {BannerPositions::BottomCentre, "BottomCentre"},
        {BannerPositions::BottomRight, "BottomRight"},   {BannerPositions::BottomLeft, "BottomLeft"},
        {BannerPositions::ScreenCentre, "ScreenCentre"},
    };
    return names;
}

const std::vector<std::pair<BannerSizes, const char*>>& EnumNames<BannerSizes>::values() {
    static const std::vector<std::pair<BannerSizes, const char*>> names = {
        {BannerSizes::Standard_320x50, "Standard_320x50"},
        {BannerSizes::Large_320x100, "Large_320x100"},
        {BannerSizes::MediumRectangle_300x250, "MediumRectangle_300x250"},
        {BannerSizes::Adaptive_AutoWidthHeight, "Adaptive_AutoWidthHeight"},
    };
    return names;
}

namespace {
// Runs during static initialisation. Only the three editor-set fields are registered; the view,
// the flags and the SDK pointer are run-time state.
[[maybe_unused]] const bool bannerAdFieldsRegistered = [] {
    StructFields<BannerAd>::add("BannerAdId", &BannerAd::BannerAdId);
    StructFields<BannerAd>::add("Banner_Position", &BannerAd::Banner_Position);
    StructFields<BannerAd>::add("BannerSize", &BannerAd::BannerSize);
    return true;
}();
} // namespace

} // namespace limber
