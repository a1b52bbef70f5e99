/*
 * Defines three fixed banner arrangements; in each, the two lists together name slots 0 to 3
 * exactly once, so applying one settles every slot whatever was shown before.
 */
#include "game/monetisation/BannerLayouts.h"

#include <array>

namespace limber::BannerLayouts {

namespace {
constexpr std::array adaptiveShows{3};
constexpr std::array adaptiveHides{0, 1, 2};
constexpr std::array mediumRectangleShows{2};
constexpr std::array mediumRectangleHides{0, 1, 3};
constexpr std::array pairShows{0, 1};
constexpr std::array pairHides{2, 3};
} // namespace

// The spans only refer to the arrays above, whose static storage keeps them valid.
const BannerLayout adaptive{adaptiveShows, adaptiveHides};
const BannerLayout mediumRectangle{mediumRectangleShows, mediumRectangleHides};
const BannerLayout pair{pairShows, pairHides};

} // namespace limber::BannerLayouts
