/*
 * Turns ad formats and banner positions into fixed words. The views point at string literals, so
 * they stay valid for the whole program.
 */
#include "engine/ads/AdTypes.h"

namespace limber {

std::string_view adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::AppOpen: return "app-open";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Banner: return "banner";
    }
    // Reached only by a value outside the enumerators. With no default label, compilers can warn
    // when a new one has no case.
    return "unknown";
}

std::string_view adPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top left";
    case AdPosition::TopRight: return "top right";
    case AdPosition::BottomLeft: return "bottom left";
    case AdPosition::BottomRight: return "bottom right";
    case AdPosition::Center: return "center";
    }
    return "unknown";
}

} // namespace limber
