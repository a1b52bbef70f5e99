/*
 * Loads the game's real entry scene instead of a hand-built one, so these tests catch mistakes in
 * the scene's content as well as in the code. One test checks the ad ids, banner slots and panels
 * that the scene gives AdsManager, the other follows a launch up to the next scene. The pump
 * passes SDK events on as the world runs.
 */
#include "game/monetisation/AdsManager.h"

#include "engine/settings/StoredSettings.h"
#include "platform/SdkPump.h"
#include "tests/support/TestAdSdk.h"
#include "tests/support/TestAppServices.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// The game's own entry scene with both SDK doubles, as the app sets it up.
class EntrySceneAdsTest : public ::testing::Test {
protected:
    // Both doubles are declared before the world and the pump, so they outlive these users:
    // members are destroyed in reverse order.
    TestAdSdk sdk;
    TestAppServices services;
    test::GameWorld world;
    SdkPump pump{world.runtime(), &sdk, &services};

    EntrySceneAdsTest() {
        world->provide<AdSdk>(&sdk);
        world->provide<AppServicesSdk>(&services);
        world->addSystem(&pump);
        // Stored before any scene loads, so the launch finds the privacy question already
        // answered.
        world->settings().setString("IsPrivacyAccepted", "Yes");
    }
    // Runs before the members are destroyed, so the world never holds a pointer to a pump that is
    // gone.
    ~EntrySceneAdsTest() override { world->removeSystem(&pump); }
};

TEST_F(EntrySceneAdsTest, TheEntrySceneConfiguresEverySlotAndItsPanels) {
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    AdsManager* ads = instanceOf<AdsManager>();
    EXPECT_EQ(ads->sceneObject().name(), "AdsManager");
    for (const std::string* id : {&ads->AppOpenAdId, &ads->_01InterstitialAdId, &ads->_02InterstitialAdId,
                                  &ads->_03InterstitialAdId, &ads->_01RewardedAdId, &ads->_02RewardedAdId,
                                  &ads->_03RewardedAdId})
        EXPECT_EQ(id->rfind("Missing", 0), std::string::npos) << *id;
    ASSERT_EQ(ads->bannerAd.size(), 4u) << "the layouts assume four slots";
    EXPECT_EQ(ads->bannerAd[2].BannerSize, BannerSizes::MediumRectangle_300x250);
    EXPECT_EQ(ads->bannerAd[3].BannerSize, BannerSizes::Adaptive_AutoWidthHeight);
    for (const Ref<SceneObject>* panel : {&ads->AdBreakPanel, &ads->AdNotAvailable, &ads->NoInternetPopup}) {
        ASSERT_TRUE(*panel);
        // Panels must start hidden, or they would cover the launch until something closed them.
        EXPECT_FALSE((*panel)->activeSelf());
    }
    EXPECT_EQ(world.log().count("Loaded scene GameEntry"), 1);
    for (const LogLine& line : world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.message;
}

TEST_F(EntrySceneAdsTest, TheLaunchShowsTheAppOpenAdAndTheManagerSurvivesTheSceneLoad) {
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    // Waits for the manager to start the SDK by itself; the limit of 3 makes a launch that never
    // does so fail instead of hang.
    ASSERT_TRUE(world->runUntil([&] { return sdk.initializeCalls() > 0; }, 3));
    sdk.finishInitialization();
    world->step();
    AdsManager* ads = instanceOf<AdsManager>();
    sdk.completeLoad(ads->AppOpenAdId);
    ASSERT_TRUE(world->runUntil([&] { return !sdk.shows().empty(); }, 10));
    EXPECT_EQ(sdk.shows()[0].adUnitId, "limber-app-open");
    EXPECT_TRUE(ads->AdBreakPanel->activeSelf());

    // The scene changes while the ad is still open, so the close below arrives in another scene
    // than the show.
    ASSERT_TRUE(world->runUntil([&] { return world->activeScene()->name != "GameEntry"; }, 5));
    sdk.closeAd(sdk.shows()[0].ad);
    world->step();
    // The same pointer as before the load: the manager was carried over, not replaced by a new
    // one.
    EXPECT_EQ(instanceOf<AdsManager>(), ads);
    EXPECT_FALSE(ads->AdBreakPanel->activeSelf());
    EXPECT_EQ(sdk.banners().size(), 4u);
}

} // namespace
} // namespace limber
