#pragma once
// Event handlers attached to a loaded ad or a banner view. Any may be empty.
// They are only ever called from AdSdk::pump, on the main thread.
#include "engine/ads/AdTypes.h"

#include <functional>

namespace limber {

struct FullScreenAdEvents {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToShow;
};

struct BannerEvents {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
};

} // namespace limber
