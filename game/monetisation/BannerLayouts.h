#pragma once
// The arrangements the banner slot array is built for: slots 0 and 1 as a
// pair, slot 2 the medium rectangle, slot 3 the adaptive banner. Each layout
// shows its slots first, then hides the others.
#include <span>

namespace limber {

struct BannerLayout {
    std::span<const int> shows;
    std::span<const int> hides;
};

namespace BannerLayouts {
extern const BannerLayout adaptive;        // slot 3
extern const BannerLayout mediumRectangle; // slot 2
extern const BannerLayout pair;            // slots 0 and 1
} // namespace BannerLayouts

} // namespace limber
