/*
 * These tests drive the fake ad SDK by hand and check that results reach callbacks only through
 * pump(). The first follows two requests for one unit through failure, load, show, close and
 * destruction. The second covers the settings and banner records, plus a start-up answered without
 * a status. Callbacks append to a shared list or bump counters, so delivery order and count can be
 * compared exactly.
 */
#include "tests/support/TestAdSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace limber {
namespace {

TEST(TestAdSdk, DeliversWhatTheTestDrivesOnlyFromPump) {
    TestAdSdk sdk;
    std::vector<std::string> seen;
    auto onLoad = [&](const AdLoadResult& r) { seen.push_back(r.loaded() ? "loaded" : "failed"); };
    sdk.loadAd(AdFormat::Rewarded, "r1", onLoad);
    sdk.loadAd(AdFormat::Rewarded, "r1", onLoad);
    EXPECT_EQ(sdk.pendingLoadCount("r1"), 2);

    // Requests are answered oldest first, so the first fails and the second yields the ad. That is
    // why the ad is later compared with loads()[1], not loads()[0].
    EXPECT_TRUE(sdk.failLoad("r1"));
    AdId ad = sdk.completeLoad("r1");
    EXPECT_FALSE(sdk.completeLoad("r1")); // nothing left pending
    EXPECT_TRUE(seen.empty());
    sdk.pump(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"failed", "loaded"}));
    EXPECT_EQ(sdk.loads()[1].ad, ad);

    FullScreenAdEvents events;
    events.onClosed = [&] { seen.push_back("closed"); };
    events.onClicked = [&] { seen.push_back("clicked"); };
    sdk.setAdEvents(ad, events);
    EXPECT_TRUE(sdk.canShowAd(ad));
    sdk.showRewardedAd(ad, [&](const Reward& r) { seen.push_back("reward " + r.type); });
    EXPECT_FALSE(sdk.canShowAd(ad));
    // ASSERT ends the test here on a mismatch, because the next lines index element 0.
    ASSERT_EQ(sdk.shows().size(), 1u);
    EXPECT_EQ(sdk.shows()[0].adUnitId, "r1");
    EXPECT_TRUE(sdk.shows()[0].withRewardCallback);

    sdk.fireClick(ad);
    sdk.grantReward(ad);
    sdk.closeAd(ad);
    sdk.pump(0);
    // One pump delivers all three events in the order they were fired. "reward reward" is the
    // callback's own prefix followed by the type of a default Reward.
    EXPECT_EQ(seen, (std::vector<std::string>{"failed", "loaded", "clicked", "reward reward", "closed"}));

    // Destroyed ads are forgotten: later events are dropped and can-show stays false.
    sdk.destroyAd(ad);
    // The override must not bring a destroyed ad back, and the close must add no sixth entry.
    sdk.setCanShow(ad, true);
    sdk.closeAd(ad);
    sdk.pump(0);
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_FALSE(sdk.canShowAd(ad));
    EXPECT_EQ(sdk.destroyedAds(), std::vector<AdId>{ad});
}

TEST(TestAdSdk, RecordsBannersAndStartUp) {
    TestAdSdk sdk;
    sdk.setMainThreadDelivery(true);
    sdk.setUserConsent(false);
    sdk.setConsentMetadata("gdpr.consent", false);
    // Setting the same name again replaces its value, so one entry remains and it reads true.
    sdk.setConsentMetadata("gdpr.consent", true);
    sdk.setRequestConfiguration({MaxAdContentRating::MA, AdTag::False, AdTag::False});
    int withStatus = 0, withoutStatus = 0;
    sdk.initialize([&](const std::optional<InitializationStatus>& s) { ++(s ? withStatus : withoutStatus); });
    sdk.finishInitialization(std::nullopt);
    sdk.pump(0);
    EXPECT_EQ(withoutStatus, 1);
    EXPECT_EQ(withStatus, 0);
    EXPECT_EQ(sdk.mainThreadDelivery(), true);
    EXPECT_EQ(sdk.consent().userConsent, false);
    EXPECT_EQ(sdk.consent().metadata.size(), 1u);
    EXPECT_EQ(sdk.consent().metadataValue("gdpr.consent"), true);
    EXPECT_EQ(sdk.requestConfiguration()->maxAdContentRating, MaxAdContentRating::MA);

    BannerId banner = sdk.createBanner("b", AdSize::mediumRectangle(), AdPosition::Center);
    int clicks = 0;
    BannerEvents events;
    events.onClicked = [&] { ++clicks; };
    sdk.setBannerEvents(banner, events);
    sdk.loadBanner(banner);
    sdk.showBanner(banner);
    sdk.clickBanner(banner);
    sdk.pump(0);
    const BannerRecord* record = sdk.banner(banner);
    // A null record would be dereferenced below, so this check has to end the test.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->size, AdSize::mediumRectangle());
    EXPECT_EQ(record->position, AdPosition::Center);
    EXPECT_TRUE(record->visible);
    EXPECT_EQ(record->loadRequests, 1);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace limber
