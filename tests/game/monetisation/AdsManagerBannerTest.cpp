/*
 * Checks when banners may appear, which slots each layout leaves up, and what a click on a banner
 * leads to. Tests normally call start() first, then change the remote switch or the network and
 * call the AdsManager. Results are read from two sides: the manager's own isBannerShowing() and
 * the banner views recorded by the SDK double, which have to agree.
 */
#include "tests/game/monetisation/AdsManagerFixture.h"

#include <algorithm>
#include <functional>

namespace limber {
namespace {

using test::AdsManagerTest;

struct GateCase {
    const char* name;
    bool switchOn;
    bool online;
    bool shows;
};

class BannerGate : public AdsManagerTest, public ::testing::WithParamInterface<GateCase> {};

// Slot 1 is shown while the gate is still open, then the switch and network are set for the case.
// That way one run covers a refused or accepted slot 0, a banner that was already up, and hiding
// with the gate closed.
TEST_P(BannerGate, ShowingNeedsTheSwitchAndANetworkHidingNeedsNeither) {
    const GateCase& c = GetParam();
    start();
    ads->ShowBanner(1);
    remote().ShowBannerAd = c.switchOn;
    world.setOnline(c.online);
    ads->ShowBanner(0);
    EXPECT_EQ(ads->isBannerShowing(0), c.shows);
    EXPECT_EQ(visibleBanners(), (c.shows ? std::vector<int>{0, 1} : std::vector<int>{1}))
        << "a banner already up stays up";
    ads->HideBanner(1);
    EXPECT_FALSE(ads->isBannerShowing(1));
}

// The last argument turns each case name into part of the test name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BannerGate, ::testing::Values(
    GateCase{"Open", true, true, true},
    GateCase{"SwitchedOff", false, true, false},
    GateCase{"Offline", true, false, false},
    GateCase{"Both", false, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsManagerTest, ABannerRefusedOfflineShowsOnceTheNetworkIsBack) {
    start();
    world.setOnline(false);
    ads->ShowBanner(0);
    world->runFor(1);
    EXPECT_TRUE(visibleBanners().empty());
    world.setOnline(true);
    // The earlier refusal must leave no state behind that would block this second request.
    ads->ShowBanner(0);
    EXPECT_EQ(visibleBanners(), std::vector<int>{0});
}

TEST_F(AdsManagerTest, IndexesOutsideTheSlotsDoNothing) {
    start();
    // With four slots, 4 is the first index past the end and -1 the one before the start; 0 and 3
    // below are the valid edges.
    for (int index : {-1, 4, 7, 1000}) {
        ads->ShowBanner(index);
        ads->HideBanner(index);
        EXPECT_FALSE(ads->isBannerShowing(index)) << index;
        EXPECT_FALSE(ads->IsThisBannerEligible(index)) << index;
    }
    for (int index : {0, 3}) EXPECT_TRUE(ads->IsThisBannerEligible(index));
    EXPECT_TRUE(visibleBanners().empty());
}

TEST_F(AdsManagerTest, WithoutSlotsNoIndexIsEligible) {
    // Cleared before start(), so start-up finds no slots and creates no banner in the SDK double.
    ads->bannerAd.clear();
    start();
    EXPECT_TRUE(ads->BannerAdShowingStatus.empty());
    ads->ShowBanner(0);
    ads->ShowLeftandRight();
    EXPECT_FALSE(ads->IsThisBannerEligible(0));
    EXPECT_TRUE(world.ads.banners().empty());
}

TEST_F(AdsManagerTest, ABannerAskedForBeforeStartUpNeverAppearsByItself) {
    // A request made before the SDK has started is dropped, not queued: two seconds after start-up
    // the slot is still hidden.
    ads->ShowBanner(0);
    start();
    world->runFor(2);
    EXPECT_TRUE(visibleBanners().empty());
    EXPECT_FALSE(ads->isBannerShowing(0));
}

// before lists the slots put up while the switch is still on; visible lists, in ascending order,
// those left after the layout call.
struct LayoutCase {
    const char* name;
    void (AdsManager::*layout)();
    std::vector<int> before;
    bool switchOn;
    std::vector<int> visible;
};

class BannerLayouts : public AdsManagerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BannerLayouts, ShowTheirSlotsAndHideTheRest) {
    const LayoutCase& c = GetParam();
    start();
    for (int i : c.before) ads->ShowBanner(i);
    // Set after the first banners are up, so a switched-off case affects only what the layout
    // itself tries to show.
    remote().ShowBannerAd = c.switchOn;
    // std::invoke, as GCC 12 checks the wrong address in (ads->*c.layout)() under -fsanitize=vptr.
    std::invoke(c.layout, ads);
    EXPECT_EQ(visibleBanners(), c.visible);
    for (int i = 0; i < 4; ++i) {
        bool expected = std::find(c.visible.begin(), c.visible.end(), i) != c.visible.end();
        EXPECT_EQ(ads->isBannerShowing(i), expected) << "slot " << i;
    }
}

// Hiding works with the switch off, showing does not. ShowMRC from {0, 1, 3} hides all three and
// is refused slot 2, leaving none; ShowLeftandRight from {0, 2} hides 2, keeps 0 and is refused 1,
// leaving {0}.
INSTANTIATE_TEST_SUITE_P(Cases, BannerLayouts, ::testing::Values(
    LayoutCase{"Adaptive", &AdsManager::ShowAdoptiveBanner, {0, 1, 2}, true, {3}},
    LayoutCase{"MediumRectangle", &AdsManager::ShowMRC, {0, 1, 3}, true, {2}},
    LayoutCase{"LeftAndRight", &AdsManager::ShowLeftandRight, {2, 3}, true, {0, 1}},
    LayoutCase{"BackToGamePlay", &AdsManager::HideMRCGamePlay, {2}, true, {0, 1}},
    LayoutCase{"FromEverySlotUp", &AdsManager::ShowMRC, {0, 1, 2, 3}, true, {2}},
    LayoutCase{"SwitchedOffLeavesNoBanner", &AdsManager::ShowMRC, {0, 1, 3}, false, {}},
    LayoutCase{"SwitchedOffKeepsWhatWasUp", &AdsManager::ShowLeftandRight, {0, 2}, false, {0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsManagerTest, AClickedBannerReloadsInPlaceAndItsReturnShowsNoAppOpenAd) {
    start();
    // An app open ad is ready, so its absence after the return cannot be put down to a missing
    // load.
    world.ads.completeLoad(test::appOpenUnit);
    // The first load is finished before the click, so the rise from 1 to 2 requests comes from the
    // click.
    world.ads.completeBannerLoad(ads->bannerAd[0].BannerAdView);
    world->step();
    ads->ShowBanner(0);
    EXPECT_EQ(bannerView(0).loadRequests, 1);
    int counter = ads->appOpenAdCallsCounter;

    world.ads.clickBanner(ads->bannerAd[0].BannerAdView);
    world->step();
    EXPECT_EQ(bannerView(0).loadRequests, 2);
    EXPECT_TRUE(bannerView(0).visible);
    returnFromBackground();
    world->runFor(1);
    EXPECT_TRUE(world.ads.shows().empty());
    EXPECT_EQ(ads->appOpenAdCallsCounter, counter);
}

} // namespace
} // namespace limber
