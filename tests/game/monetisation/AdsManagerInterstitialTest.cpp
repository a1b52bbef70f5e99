/*
 * Drives AdsManager through its interstitial requests against a scripted ad SDK and checks which
 * unit is shown, when, and what is reloaded. After start(), a test gives chosen tiers an ad with
 * fill(), makes a request and moves the world's clock, because the ad comes up only about a second
 * after the request. The checks combine the SDK's record of loads and shows, the ad-break overlay,
 * and InterstitialAdIsProcessed(), which stays false while a request is pending. The load count is
 * noted just before the step under test, since start() has already made loads of its own.
 */
#include "tests/game/monetisation/AdsManagerFixture.h"

#include <algorithm>
#include <functional>
#include <array>

namespace limber {
namespace {

using test::AdsManagerTest;
using test::interstitialUnits;

// Tier states before a level-end request.
enum class Tier {
    Loading, // its load has not answered
    Ready,
    Used,    // holds an ad the SDK will not show again
};

struct TierCase {
    // Becomes the suffix of the generated test name, so it must be unique in the suite and hold
    // only letters, digits and underscores.
    const char* name;
    std::array<Tier, 3> tiers;
    const char* shown; // unit shown, or empty
    // Order matters here, as the whole vector is compared with the SDK's load record.
    std::vector<std::string> reloads; // load requests the call itself makes
};

class InterstitialTierChoice : public AdsManagerTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(InterstitialTierChoice, TakesTheFirstReadyTierAndReloadsAsTheTableSays) {
    const TierCase& c = GetParam();
    start();
    // A tier that is still loading keeps a default id, which converts to false; the destroyed
    // check below relies on that.
    std::array<AdId, 3> held{};
    for (size_t t = 0; t < 3; ++t) {
        if (c.tiers[t] == Tier::Loading) continue;
        held[t] = fill(interstitialUnits[t]);
        // A used tier still holds an ad, so it differs from a loading one: its reload has
        // something to destroy.
        if (c.tiers[t] == Tier::Used) world.ads.setCanShow(held[t], false);
    }
    size_t loads = world.ads.loads().size();

    ads->ShowInterstitialAd();
    // Compared before the clock moves, so only loads made inside the call itself count.
    EXPECT_EQ(loadsSince(loads), c.reloads);
    bool showsSomething = std::string(c.shown).size() > 0;
    // With nothing to show the request is over at once, so a caller that waits on it is not held
    // up.
    EXPECT_EQ(ads->InterstitialAdIsProcessed(), !showsSomething);
    EXPECT_EQ(adBreak->activeSelf(), showsSomething);
    // A reload destroys the tier's previous ad, if it had one.
    for (const std::string& unit : c.reloads) {
        // The unit's index in interstitialUnits is also its tier index, which finds the ad that
        // the tier held before the call.
        size_t t = static_cast<size_t>(std::find(interstitialUnits.begin(), interstitialUnits.end(), unit) - interstitialUnits.begin());
        bool destroyed = std::find(world.ads.destroyedAds().begin(), world.ads.destroyedAds().end(), held[t]) !=
                         world.ads.destroyedAds().end();
        // For {Used, Loading, Used} the reloads of 01 and 03 must each destroy an ad, while the
        // reload of 02 has none to destroy.
        EXPECT_EQ(destroyed, static_cast<bool>(held[t])) << unit;
    }

    // Long enough to pass the one-second wait before the ad is shown.
    world->runFor(1.2);
    EXPECT_EQ(shownUnits(), showsSomething ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
}

// The fourth row shows that falling through does not reload every tier passed over: with 01 used,
// 02 loading and 03 ready, only 02 is requested again. Tier 01 is reloaded when 02 is the one
// shown, or when no tier is ready.
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialTierChoice, ::testing::Values(
    TierCase{"AllReadyTakesTier01", {Tier::Ready, Tier::Ready, Tier::Ready}, "inter-01", {}},
    TierCase{"Tier01UsedTakesTier02AndReloads01", {Tier::Used, Tier::Ready, Tier::Ready}, "inter-02", {"inter-01"}},
    TierCase{"Tier01LoadingTakesTier02AndReloads01", {Tier::Loading, Tier::Ready, Tier::Loading}, "inter-02", {"inter-01"}},
    TierCase{"OnlyTier03TakesItAndReloads02Only", {Tier::Used, Tier::Loading, Tier::Ready}, "inter-03", {"inter-02"}},
    TierCase{"NoneReadyReloadsAllThree", {Tier::Used, Tier::Loading, Tier::Used}, "",
             {"inter-01", "inter-02", "inter-03"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Which request shows what, with the remote switch and the network.
struct RequestCase {
    const char* name;
    // A pointer to member, so that one test body serves all four request methods.
    void (AdsManager::*request)();
    bool switchOn;
    bool online;
    bool shows;
};

class InterstitialRequests : public AdsManagerTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(InterstitialRequests, ShowOrReportProcessedAtOnce) {
    const RequestCase& c = GetParam();
    start();
    // Every tier is ready, so a request that shows nothing can only have been stopped by the
    // switch or the network.
    for (const std::string& unit : interstitialUnits) fill(unit);
    remote().ShowInterAd = c.switchOn;
    world.setOnline(c.online);
    size_t loads = world.ads.loads().size();

    // std::invoke, as GCC 12 checks the wrong address in (ads->*c.request)() under -fsanitize=vptr.
    std::invoke(c.request, ads);
    EXPECT_EQ(ads->InterstitialAdIsProcessed(), !c.shows);
    world->runFor(1.2);
    EXPECT_EQ(world.ads.shows().size(), c.shows ? 1u : 0u);
    // The shown ad is left open, so the reload that follows a close does not disturb this count.
    EXPECT_EQ(world.ads.loads().size(), loads) << "these requests load nothing while tiers are ready";
}

// The switch stops the level-end and tier 03 requests but not the direct requests for 01 and 02.
// Being offline stops all four.
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialRequests, ::testing::Values(
    RequestCase{"LevelEnd", &AdsManager::ShowInterstitialAd, true, true, true},
    RequestCase{"LevelEndSwitchedOff", &AdsManager::ShowInterstitialAd, false, true, false},
    RequestCase{"LevelEndOffline", &AdsManager::ShowInterstitialAd, true, false, false},
    RequestCase{"Tier03", &AdsManager::Show03InterstitialAd, true, true, true},
    RequestCase{"Tier03SwitchedOff", &AdsManager::Show03InterstitialAd, false, true, false},
    RequestCase{"Tier03Offline", &AdsManager::Show03InterstitialAd, true, false, false},
    RequestCase{"Tier01IgnoresTheSwitch", &AdsManager::Show01InterstitialAd, false, true, true},
    RequestCase{"Tier02IgnoresTheSwitch", &AdsManager::Show02InterstitialAd, false, true, true},
    RequestCase{"Tier01Offline", &AdsManager::Show01InterstitialAd, true, false, false},
    RequestCase{"Tier02Offline", &AdsManager::Show02InterstitialAd, true, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

// Online, a level-end request with no ready tier asks for all three units again, as the table
// above shows. Offline that reload must be left out too.
TEST_F(AdsManagerTest, OfflineNothingIsRequestedEvenWithNoTierReady) {
    start();
    world.setOnline(false);
    size_t loads = world.ads.loads().size();
    ads->ShowInterstitialAd();
    ads->Show03InterstitialAd();
    EXPECT_TRUE(ads->InterstitialAdIsProcessed());
    EXPECT_EQ(world.ads.loads().size(), loads);
}

// A direct tier request does not fall back: tier 01 is ready here and is still not shown, and the
// empty tier 03 is not requested again.
TEST_F(AdsManagerTest, Tier03RequestWithTier03EmptyShowsNothingAndLoadsNothing) {
    start();
    fill(interstitialUnits[0]);
    size_t loads = world.ads.loads().size();
    ads->Show03InterstitialAd();
    EXPECT_TRUE(ads->InterstitialAdIsProcessed());
    world->runFor(1.2);
    EXPECT_TRUE(world.ads.shows().empty());
    EXPECT_EQ(world.ads.loads().size(), loads);
}

// Follows one request along its timeline: nothing is shown at 0.95 s, the ad is up at 1.05 s with
// the overlay still behind it, and the overlay is gone at 1.15 s. The request itself ends only
// when the ad closes.
TEST_F(AdsManagerTest, ARequestStaysPendingUntilTheAdClosesWhileTheOverlayGoesAfterAFraction) {
    start();
    fill(interstitialUnits[0]);
    ads->ShowInterstitialAd();
    // The app-open ad is held back from the moment of the request, before the interstitial is on
    // screen.
    EXPECT_FALSE(ads->canCallShowAppOpenAd);
    world->runFor(0.95);
    EXPECT_TRUE(world.ads.shows().empty()) << "a second of real time first";
    EXPECT_TRUE(adBreak->activeSelf());
    world->runFor(0.1);
    ASSERT_EQ(world.ads.shows().size(), 1u);
    EXPECT_TRUE(adBreak->activeSelf());
    world->runFor(0.1);
    EXPECT_FALSE(adBreak->activeSelf());

    world->runFor(60);
    EXPECT_FALSE(ads->InterstitialAdIsProcessed()) << "however long the player looks at it";
    size_t loads = world.ads.loads().size();
    world.ads.closeAd(lastShown());
    // The close reaches the manager with the next frame, so a step is needed before the checks.
    world->step();
    EXPECT_TRUE(ads->InterstitialAdIsProcessed());
    EXPECT_EQ(loadsSince(loads), std::vector<std::string>{"inter-01"});
}

// A failed show has to end the request just as a close does, or whoever waits for it would wait
// on. The overlay still goes away on its own timing.
TEST_F(AdsManagerTest, AFailedShowEndsTheRequestAndReloadsTheTier) {
    start();
    fill(interstitialUnits[1]);
    ads->ShowInterstitialAd();
    world->runFor(1.05);
    // Noted after the request, because with tier 01 not ready the request itself already asked for
    // inter-01.
    size_t loads = world.ads.loads().size();
    world.ads.failShow(lastShown());
    world->step();
    EXPECT_TRUE(ads->InterstitialAdIsProcessed());
    EXPECT_EQ(loadsSince(loads), std::vector<std::string>{"inter-02"});
    world->runFor(0.1);
    EXPECT_FALSE(adBreak->activeSelf());
}

// Readiness at the time of the request is not enough: the ad must still be showable when the wait
// ends. If it is not, the request finishes and the overlay closes without a show.
TEST_F(AdsManagerTest, AnAdThatGoesAwayDuringTheAdBreakEndsTheRequest) {
    start();
    AdId ad = fill(interstitialUnits[2]);
    ads->Show03InterstitialAd();
    world.ads.setCanShow(ad, false);
    world->runFor(1.2);
    EXPECT_TRUE(world.ads.shows().empty());
    EXPECT_TRUE(ads->InterstitialAdIsProcessed());
    EXPECT_FALSE(adBreak->activeSelf());
}

// A wait counted in game time would never end at scale 0, so the show within 1.2 s proves that
// real time is used.
TEST_F(AdsManagerTest, TheInterstitialRunsInRealTimeWithGameTimeStopped) {
    start();
    fill(interstitialUnits[0]);
    world->setTimeScale(0);
    ads->ShowInterstitialAd();
    world->runFor(1.2);
    EXPECT_EQ(world.ads.shows().size(), 1u);
    EXPECT_EQ(world->time().timeScale, 0) << "interstitials do not touch the time scale";
}

} // namespace
} // namespace limber
