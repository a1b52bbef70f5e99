#pragma once
// One banner slot of AdsManager: its ad-unit identifier, anchor and size
// (editor-set, as an element of AdsManager.bannerAd) and the view made for it.
// The view is created hidden and loading; afterwards the slot is shown and
// hidden by the manager.
#include "engine/core/FieldCodec.h"
#include "engine/ads/AdSdk.h"

#include <cstdint>
#include <functional>
#include <string>

namespace limber {

// The game's own numbering of banner anchors (editor-set values).
enum class BannerPositions : std::int32_t {
    TopCentre = 0,
    TopRight = 1,
    TopLeft = 2,
    BottomCentre = 3,
    BottomRight = 4,
    BottomLeft = 5,
    ScreenCentre = 6,
};

enum class BannerSizes : std::int32_t {
    Standard_320x50 = 0,
    Large_320x100 = 1,
    MediumRectangle_300x250 = 2,
    Adaptive_AutoWidthHeight = 3,
};

// The ad network numbers its anchors differently; a value outside the game's
// range is anchored top right.
AdPosition bannerAnchor(BannerPositions position);
// A value outside the known sizes asks for the standard size.
AdSize bannerAdSize(BannerSizes size);

struct BannerAd {
    // Finds this slot again when one of its view's events arrives (the slot
    // lives in an array that belongs to a component); none when it is gone.
    using Locator = std::function<BannerAd*()>;

    std::string BannerAdId = "Missing Banner Ad Id";
    BannerPositions Banner_Position = BannerPositions::TopCentre;
    BannerSizes BannerSize = BannerSizes::Standard_320x50;
    BannerId BannerAdView;
    bool isBannerAdLoaded = false;
    bool isShowing = false;

    AdSize GetBannerAdSize() const { return bannerAdSize(BannerSize); }
    AdPosition GetBannerPosition() const { return bannerAnchor(Banner_Position); }

    // Creates the view (replacing and destroying one made before), hidden, and
    // starts its first load. onClicked runs after a click, before the reload.
    void CreateBannerAdView(AdSdk& sdk, Locator self, std::function<void()> onClicked);
    void ListenToAdEvents(Locator self, std::function<void()> onClicked);
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    bool IsBannerShowing() const { return isShowing; }

private:
    AdSdk* sdk_ = nullptr; // set with the view; the SDK outlives every scene object
};

template <>
struct EnumNames<BannerPositions> {
    static const std::vector<std::pair<BannerPositions, const char*>>& values();
};
template <>
struct EnumNames<BannerSizes> {
    static const std::vector<std::pair<BannerSizes, const char*>>& values();
};

LIMBER_STRUCT_DECLARE(BannerAd)

} // namespace limber
