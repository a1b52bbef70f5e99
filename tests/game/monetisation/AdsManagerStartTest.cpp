/*
 * Checks how AdsManager starts: consent and request settings, the loads and banner views made once
 * the SDK reports its start, a second start, and a run with no ad SDK at all. InitializeAdSdk()
 * passes the consent on, and nothing is loaded until the SDK's answer has been delivered by a
 * step. The fixture creates the manager, so tests on creation need no call of their own.
 */
#include "tests/game/monetisation/AdsManagerFixture.h"

namespace limber {
namespace {

using test::AdsManagerTest;

TEST_F(AdsManagerTest, CreationKeepsTheScreenOnAndAsksForMainThreadDelivery) {
    EXPECT_TRUE(world.device.neverSleep());
    EXPECT_EQ(world.ads.mainThreadDelivery(), std::optional<bool>(true));
}

// Runs both answers on the same manager, so the second pass also shows that a later choice
// overwrites the first. doNotSell is the only flag that is the inverse of the choice.
TEST_F(AdsManagerTest, ConsentFollowsThePlayersChoiceAndTheRequestConfigurationDoesNot) {
    for (bool allowed : {true, false}) {
        ads->InitializeAdSdk(allowed);
        const AdConsent& consent = world.ads.consent();
        EXPECT_EQ(consent.userConsent, allowed);
        EXPECT_EQ(consent.doNotSell, !allowed);
        EXPECT_EQ(consent.ccpaConsent, allowed);
        EXPECT_EQ(consent.gdprConsent, allowed);
        EXPECT_EQ(consent.gdprConsentVersion, "v1.0.0");
        EXPECT_EQ(consent.metadataValue("gdpr.consent"), allowed);
        EXPECT_EQ(consent.metadataValue("privacy.consent"), allowed);
        // The same configuration is expected in both passes, as it does not depend on the consent.
        EXPECT_EQ(world.ads.requestConfiguration(),
                  (RequestConfiguration{MaxAdContentRating::MA, AdTag::False, AdTag::False}));
    }
}

TEST_F(AdsManagerTest, StartLoadsEveryFormatAndMakesEveryBannerViewHidden) {
    // Set before the start, because a banner view takes its position and size when it is created.
    ads->bannerAd[3].Banner_Position = BannerPositions::BottomCentre;
    ads->bannerAd[3].BannerSize = BannerSizes::Adaptive_AutoWidthHeight;
    ads->InitializeAdSdk(true);
    world->step();
    EXPECT_TRUE(world.ads.loads().empty()) << "nothing loads before the SDK reports its start";
    world.ads.finishInitialization();
    world->step();

    // The order is part of the check: app-open first, then the interstitial tiers, then the
    // rewarded ones.
    EXPECT_EQ(loadsSince(0), (std::vector<std::string>{"app-open", "inter-01", "inter-02", "inter-03", "rewarded-01",
                                                        "rewarded-02", "rewarded-03"}));
    EXPECT_TRUE(ads->isAppOpenAdSetuped);
    EXPECT_EQ(ads->appOpenAdCallsCounter, 1);
    EXPECT_TRUE(ads->canCallShowAppOpenAd);
    EXPECT_EQ(ads->BannerAdShowingStatus, std::vector<bool>(4, false));
    ASSERT_EQ(world.ads.banners().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bannerView(i).adUnitId, "banner-" + std::to_string(i));
        EXPECT_FALSE(bannerView(i).visible);
        // One request per view although all are hidden, so an ad can be ready by the time a banner
        // is shown.
        EXPECT_EQ(bannerView(i).loadRequests, 1);
    }
    EXPECT_EQ(bannerView(3).position, AdPosition::Bottom);
    EXPECT_EQ(bannerView(3).size, AdSize::anchoredAdaptive(AdSize::fullWidth));
}

// The SDK answers but gives no status. That counts as no start, so neither loads nor banner views
// follow.
TEST_F(AdsManagerTest, AStartWithoutAStatusLoadsNothing) {
    ads->InitializeAdSdk(true);
    world.ads.finishInitialization(std::nullopt);
    world->runFor(1);
    EXPECT_TRUE(world.ads.loads().empty());
    EXPECT_TRUE(world.ads.banners().empty());
    EXPECT_FALSE(ads->isAppOpenAdSetuped);
}

// The app-open setup happens once, guarded by isAppOpenAdSetuped, while interstitials, rewarded
// ads and banner views are made anew.
TEST_F(AdsManagerTest, ASecondStartSkipsTheAppOpenSetupAndRenewsTheRest) {
    start();
    fill(test::appOpenUnit);
    returnFromBackground(); // counter 2
    BannerId firstView = ads->bannerAd[0].BannerAdView;
    size_t before = world.ads.loads().size();
    start();
    // Same list as after a first start but without app-open.
    EXPECT_EQ(loadsSince(before), (std::vector<std::string>{"inter-01", "inter-02", "inter-03", "rewarded-01",
                                                             "rewarded-02", "rewarded-03"}));
    EXPECT_EQ(ads->appOpenAdCallsCounter, 0) << "the setup did not put the counter back to 1";
    EXPECT_NE(ads->bannerAd[0].BannerAdView, firstView);
    // The replaced view has to be destroyed, or it would live on in the SDK with no slot pointing
    // to it.
    EXPECT_TRUE(world.ads.banner(firstView)->destroyed);
}

TEST(AdsManagerContent, AnAppOpenIntervalOutOfRangeIsWarnedAboutAndTheNearestUsed) {
    test::MonetisationWorld world;
    SceneObject* o = world->createObject("AdsManager");
    // Inactive while the component is added and its field set, so that the range check on
    // activation sees 9 and not the initial value.
    o->setActive(false);
    o->addComponent<AdsManager>()->AppOpenAdInterval = 9;
    o->setActive(true);
    EXPECT_TRUE(world.world.log().contains("AdsManager.AppOpenAdInterval 9 is outside 1 to 5; using 5", LogLevel::Warning));
}

class AdsManagerWithoutSdkTest : public AdsManagerTest {
protected:
    // The base fixture is complete by now, so the SDK becomes null only after it, and before the
    // test body runs.
    AdsManagerWithoutSdkTest() { world->provide<AdSdk>(nullptr); }
};

TEST_F(AdsManagerWithoutSdkTest, NothingLoadsNothingShowsAndRequestsStillEnd) {
    ads->InitializeAdSdk(true);
    ads->ShowAppOpenAd();
    ads->ShowInterstitialAd();
    EXPECT_TRUE(ads->InterstitialAdIsProcessed());
    // Put back by hand, so that the second request starts from false whatever the first one left
    // there.
    ads->isInterstitialAdShowing = false;
    ads->Show03InterstitialAd();
    EXPECT_TRUE(ads->InterstitialAdIsProcessed());
    ads->ShowBanner(0);
    ads->ShowMRC();
    ads->ShowRewardedAd();
    EXPECT_TRUE(noAd->activeSelf()) << "a rewarded request without ads says so";
    // Runs past the popup's two seconds to see that it also closes without an SDK.
    world->runFor(3);
    EXPECT_FALSE(noAd->activeSelf());
    EXPECT_TRUE(world.ads.loads().empty());
    EXPECT_TRUE(world.ads.shows().empty());
    EXPECT_TRUE(world.ads.banners().empty());
}

} // namespace
} // namespace limber
