/*
 * Checks one banner slot on its own: how its settings map to the SDK's position and size, and how
 * its view is created, loaded, shown, hidden and replaced. The slot keeps two separate states,
 * whether an ad is loaded and whether the banner is showing, and the view tests follow both. SDK
 * events reach the slot only when the double is pumped.
 */
#include "game/monetisation/BannerAd.h"

#include "tests/support/TestAdSdk.h"

#include <gtest/gtest.h>

#include <vector>

namespace limber {
namespace {

TEST(BannerAd, PositionsMapToTheNetworksAnchorCodes) {
    // Pairs of the game's value and the network's code. The two orders differ, so a plain cast
    // would be wrong: the game's 1 must become 3.
    const std::vector<std::pair<int, int>> cases = {
        {0, 0}, {1, 3}, {2, 2}, {3, 1}, {4, 5}, {5, 4}, {6, 6}, // the game's order against the network's
        {7, 3}, {-1, 3}, {1000, 3},                             // anything else: top right
    };
    for (auto [position, code] : cases) {
        BannerAd slot;
        // The cast lets values outside the enum through, as content could hold them, to reach the
        // fallback.
        slot.Banner_Position = static_cast<BannerPositions>(position);
        EXPECT_EQ(static_cast<int>(slot.GetBannerPosition()), code) << "position " << position;
    }
}

TEST(BannerAd, SizesAsRequested) {
    const std::vector<std::pair<int, AdSize>> cases = {
        {0, AdSize::standard()},
        {1, AdSize::custom(320, 100)},
        {2, AdSize::mediumRectangle()},
        {3, AdSize::anchoredAdaptive(AdSize::fullWidth)},
        {4, AdSize::standard()},
        {-2, AdSize::standard()},
    };
    // Sizes 4 and -2 match no known setting and fall back to the standard banner.
    for (const auto& [size, expected] : cases) {
        BannerAd slot;
        slot.BannerSize = static_cast<BannerSizes>(size);
        EXPECT_EQ(slot.GetBannerAdSize(), expected) << "size " << size;
    }
}

class BannerAdViewTest : public ::testing::Test {
protected:
    TestAdSdk sdk;
    BannerAd slot;
    int clicks = 0;

    void create() {
        // The first callback gives the view's events their slot when they arrive, and the second
        // counts clicks for the owner.
        slot.CreateBannerAdView(sdk, [this] { return &slot; }, [this] { ++clicks; });
    }
    // Looks the view up anew each time, because create() may have given the slot a new id.
    const BannerRecord& view() { return *sdk.banner(slot.BannerAdView); }
};

TEST_F(BannerAdViewTest, ViewStartsHiddenAndLoadingWithTheSlotsSettings) {
    slot.BannerAdId = "bottom";
    slot.Banner_Position = BannerPositions::BottomCentre;
    slot.BannerSize = BannerSizes::MediumRectangle_300x250;
    // Set on purpose before creation: a new view is hidden, so the stale flag must be cleared.
    slot.isShowing = true;
    create();
    EXPECT_EQ(view().adUnitId, "bottom");
    EXPECT_EQ(view().position, AdPosition::Bottom);
    EXPECT_EQ(view().size, AdSize::mediumRectangle());
    EXPECT_FALSE(view().visible);
    EXPECT_FALSE(slot.IsBannerShowing());
    EXPECT_EQ(view().loadRequests, 1);
}

// Loaded and showing are independent: a failed load clears the first and leaves the second as it
// was.
TEST_F(BannerAdViewTest, LoadEventsTrackTheLoadedState) {
    create();
    sdk.completeBannerLoad(slot.BannerAdView);
    sdk.pump(0);
    EXPECT_TRUE(slot.isBannerAdLoaded);
    slot.ShowBanner(); // loaded: shown without a new request
    EXPECT_EQ(view().loadRequests, 1);
    sdk.failBannerLoad(slot.BannerAdView);
    sdk.pump(0);
    EXPECT_FALSE(slot.isBannerAdLoaded);
    EXPECT_TRUE(slot.IsBannerShowing()); // still counts as showing
}

TEST_F(BannerAdViewTest, ShowingWhileNotLoadedRequestsAnAdAndShowsAtOnce) {
    create();
    slot.ShowBanner();
    // The first request came from creating the view, the second from showing it before any ad had
    // arrived.
    EXPECT_EQ(view().loadRequests, 2);
    EXPECT_TRUE(view().visible);
    EXPECT_TRUE(slot.IsBannerShowing());
    slot.HideBanner();
    EXPECT_FALSE(view().visible);
    EXPECT_FALSE(slot.IsBannerShowing());
}

TEST_F(BannerAdViewTest, AClickTellsTheOwnerAndReloadsWhileStayingVisible) {
    create();
    sdk.completeBannerLoad(slot.BannerAdView);
    sdk.pump(0);
    slot.ShowBanner();
    sdk.clickBanner(slot.BannerAdView);
    sdk.pump(0);
    EXPECT_EQ(clicks, 1);
    // One request from creation and one from the click. Showing added none, because the ad was
    // already loaded.
    EXPECT_EQ(view().loadRequests, 2);
    EXPECT_FALSE(slot.isBannerAdLoaded);
    EXPECT_TRUE(view().visible);
}

TEST_F(BannerAdViewTest, ARecreatedViewReplacesTheOldOneAndItsEventsAreIgnored) {
    create();
    BannerId old = slot.BannerAdView;
    // Shown before it is replaced, so the check below proves that the new view starts as not
    // showing.
    slot.ShowBanner();
    create();
    EXPECT_NE(slot.BannerAdView, old);
    EXPECT_TRUE(sdk.banner(old)->destroyed);
    EXPECT_FALSE(slot.IsBannerShowing());
    sdk.completeBannerLoad(slot.BannerAdView);
    sdk.pump(0);
    EXPECT_TRUE(slot.isBannerAdLoaded);
}

// With no view, both calls return without touching isShowing. It is set by hand before the hide
// because false would look the same either way.
TEST(BannerAd, WithoutAViewShowAndHideChangeNothing) {
    BannerAd slot;
    slot.ShowBanner();
    EXPECT_FALSE(slot.IsBannerShowing());
    slot.isShowing = true;
    slot.HideBanner();
    EXPECT_TRUE(slot.IsBannerShowing());
}

} // namespace
} // namespace limber
