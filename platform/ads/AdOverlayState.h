#pragma once
// What the simulated network has on screen, for the engine to draw.
#include "engine/ads/AdSize.h"
#include "engine/ads/AdTypes.h"

#include <string>

namespace limber {

struct FullScreenAdState {
    AdId ad;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double secondsLeft = 0; // countdown before the close button works
    bool canClose = false;
};

struct BannerState {
    BannerId banner;
    std::string adUnitId;
    AdSize size;    // as requested
    int width = 0;  // resolved, in density-independent pixels
    int height = 0;
    AdPosition position = AdPosition::Top;
    bool filled = false; // an ad has loaded into the view
};

} // namespace limber
