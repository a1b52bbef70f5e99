/*
 * Checks FirebaseManager from its first frame on: the dependency check, the registered defaults,
 * the fetch and activation of remote values, real-time updates, and the gate that drops analytics
 * and crash calls until the SDK is available. Each SDK answer is delivered by a later frame, so
 * the helpers answerCheck(), becomeReady() and deliverFetch() pair every answer with the steps it
 * needs. Most tests call becomeReady() first, as nothing is fetched before it.
 */
#include "game/monetisation/FirebaseManager.h"

#include "game/monetisation/AnalyticsEventNames.h"
#include "tests/game/monetisation/MonetisationWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace limber {
namespace {

class FirebaseManagerTest : public ::testing::Test {
protected:
    test::MonetisationWorld world;
    // Needs the world declared above it, so the order of these members matters.
    FirebaseManager* firebase = instanceOf<FirebaseManager>();
    TestAppServices& services = world.appServices;

    // The first frame starts the check; the answer arrives with the next.
    void answerCheck(DependencyStatus status) {
        world->step();
        services.completeDependencyCheck(status);
        world->step();
    }
    // Available, defaults registered, and the zero-expiry fetch asked for.
    void becomeReady() {
        answerCheck(DependencyStatus::Available);
        world->step();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(services.pendingFetches(), 1);
    }
    void deliverFetch(RemoteValues values) {
        ASSERT_TRUE(services.deliverFetch(std::move(values)));
        world->runFrames(3); // fetch result, then activation
    }
    // Copies just the RemoteConfigValues part of the manager, so all five values can be compared
    // at once.
    RemoteConfigValues values() const { return *firebase; }
};

// These are the values the game runs on when no fetch ever succeeds.
TEST_F(FirebaseManagerTest, BeforeAnyRemoteValueTheInitialValuesApply) {
    EXPECT_TRUE(firebase->IsOnline());
    EXPECT_TRUE(firebase->CanShowBanner());
    EXPECT_TRUE(firebase->CanShowInter());
    EXPECT_EQ(firebase->SwitchAdCount(), 4);
    EXPECT_EQ(firebase->MainInterCounter(), 0);
}

// Nothing is asked before the first frame. The subscription to real-time updates is made even when
// the answer is that the SDK is missing.
TEST_F(FirebaseManagerTest, TheFirstFrameChecksTheSdkAndSubscribesWhateverTheAnswer) {
    EXPECT_EQ(services.dependencyChecks(), 0);
    answerCheck(DependencyStatus::UnavailableMissing);
    EXPECT_EQ(services.dependencyChecks(), 1);
    EXPECT_EQ(services.subscriberCount(), 1u);
    EXPECT_FALSE(firebase->IsReadyToUse);
}

// Early events are dropped, not queued: after becomeReady() the list holds only the three sent
// since, though two of the same names were sent before.
TEST_F(FirebaseManagerTest, NothingIsSentBeforeTheSdkIsAvailableAndLostEventsStayLost) {
    firebase->LogCustomEvent(AnalyticsEventNames::levelStart(2));
    firebase->RewardedAdWatchedFor("ShopAd");
    world->step();
    firebase->LogCustomEvent("early");
    EXPECT_TRUE(services.events().empty());

    becomeReady();
    firebase->LogCustomEvent(AnalyticsEventNames::levelStart(2));
    firebase->LogCustomEvent(AnalyticsEventNames::levelFail(6));
    firebase->RewardedAdWatchedFor("ShopAd");
    EXPECT_EQ(services.events(), (std::vector<std::string>{"_Level Start 03", "_Level_Fail 07", "rewarded_for_ShopAd"}));
}

TEST_F(FirebaseManagerTest, AvailableSwitchesOnAnalyticsAndFatalCrashesAndRegistersTheHeldValues) {
    // Changed before the answer arrives, to prove that the defaults are read from the fields at
    // that moment and not from fixed constants.
    firebase->isOnline = false; // the defaults are whatever the fields hold then
    becomeReady();
    EXPECT_EQ(firebase->app, &services);
    EXPECT_EQ(services.analyticsCollection(), std::optional<bool>(true));
    EXPECT_EQ(services.uncaughtExceptionsFatal(), std::optional<bool>(true));
    ASSERT_EQ(services.defaultsRegistered().size(), 1u);
    RemoteConfigValues held;
    held.isOnline = false;
    EXPECT_EQ(services.defaultsRegistered()[0], held.asDefaults());
    // One fetch, with an expiry of 0 so that cached values are not accepted in place of the
    // server's.
    EXPECT_EQ(services.fetchRequests(), std::vector<double>{0});
}

struct FetchCase {
    const char* name;
    RemoteValues server;
    RemoteConfigValues expected;
};

// Builds an expected result from the initial values plus one change, so each case names only what
// differs.
RemoteConfigValues with(std::function<void(RemoteConfigValues&)> change) {
    RemoteConfigValues v;
    change(v);
    return v;
}

class RemoteValuesApplied : public FirebaseManagerTest, public ::testing::WithParamInterface<FetchCase> {};

// Keys that the server leaves out are read too and give their defaults, which is why the expected
// value is always a full set.
TEST_P(RemoteValuesApplied, AfterAFetchEveryKeyIsReadAgain) {
    becomeReady();
    deliverFetch(GetParam().server);
    EXPECT_EQ(values(), GetParam().expected);
}

// The counters are sent as 64-bit numbers but held in 32 bits: 0x100000007 keeps its low half and
// becomes 7. A negative count is passed through as it is, and text such as "false" or "5" is
// converted on reading.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteValuesApplied, ::testing::Values(
    FetchCase{"Everything",
              {{"isOnline", false}, {"ShowBannerAd", false}, {"ShowInterAd", false},
               {"PanelSwitchAdCounter", std::int64_t{2}}, {"InterstitialCounter", std::int64_t{3}}},
              with([](RemoteConfigValues& v) {
                  v.isOnline = v.ShowBannerAd = v.ShowInterAd = false;
                  v.PanelSwitchAdCounter = 2;
                  v.InterstitialCounter = 3;
              })},
    FetchCase{"OnlyTheBannerSwitch", {{"ShowBannerAd", false}},
              with([](RemoteConfigValues& v) { v.ShowBannerAd = false; })},
    FetchCase{"NothingPublished", {}, RemoteConfigValues{}},
    FetchCase{"NegativeCounter", {{"InterstitialCounter", std::int64_t{-1}}},
              with([](RemoteConfigValues& v) { v.InterstitialCounter = -1; })},
    FetchCase{"LowThirtyTwoBits", {{"PanelSwitchAdCounter", std::int64_t{0x1'0000'0007}}},
              with([](RemoteConfigValues& v) { v.PanelSwitchAdCounter = 7; })},
    FetchCase{"TextValuesAsTheServiceReadsThem", {{"isOnline", std::string("false")}, {"InterstitialCounter", std::string("5")}},
              with([](RemoteConfigValues& v) {
                  v.isOnline = false;
                  v.InterstitialCounter = 5;
              })}),
    [](const auto& param) { return std::string(param.param.name); });

// After a failure the manager keeps its values for the session: five seconds later there is still
// one fetch and no activation.
TEST_F(FirebaseManagerTest, AFailedFetchAppliesNothingAndIsNotRetried) {
    becomeReady();
    ASSERT_TRUE(services.failFetch());
    world->runFor(5);
    EXPECT_EQ(values(), RemoteConfigValues{});
    EXPECT_EQ(services.fetchRequests().size(), 1u);
    EXPECT_EQ(services.activations(), 0);
}

TEST_F(FirebaseManagerTest, ARealTimeUpdateIsActivatedAndApplied) {
    becomeReady();
    deliverFetch({{"InterstitialCounter", std::int64_t{3}}});
    // Holds only ShowInterAd, so the InterstitialCounter of 3 from the fetch is no longer
    // published and goes back to 0.
    services.deliverConfigUpdate({{"ShowInterAd", false}});
    world->runFrames(3);
    EXPECT_FALSE(firebase->CanShowInter());
    EXPECT_EQ(firebase->MainInterCounter(), 0) << "a key the server dropped falls back to its default";
}

// An update that carries an error must not trigger an activation, as it brings no new values.
TEST_F(FirebaseManagerTest, ARealTimeUpdateWithAnErrorIsIgnored) {
    becomeReady();
    services.deliverConfigUpdateError(RemoteConfigError::ServerError);
    world->runFrames(3);
    EXPECT_EQ(services.activations(), 0);
}

// The update path does not depend on the dependency answer. Values arrive through the subscription
// although no defaults were registered and no fetch was made.
TEST_F(FirebaseManagerTest, ARealTimeUpdateAppliesEvenWhenTheSdkWasUnavailable) {
    answerCheck(DependencyStatus::UnavailableOther);
    services.deliverConfigUpdate({{"isOnline", false}});
    world->runFrames(3);
    EXPECT_FALSE(firebase->IsOnline());
    EXPECT_TRUE(services.defaultsRegistered().empty());
    EXPECT_TRUE(services.fetchRequests().empty());
}

// The running counters belong to the game's progress, not to the remote values. Resetting them on
// an apply would shift the next ad in the middle of a session.
TEST_F(FirebaseManagerTest, TheRunningCountersAreNotTouchedByAnApply) {
    firebase->currentCounterAllP = 3;
    firebase->currentMainInterCounter = 2;
    becomeReady();
    deliverFetch({{"PanelSwitchAdCounter", std::int64_t{1}}});
    EXPECT_EQ(firebase->currentCounterAllP, 3);
    EXPECT_EQ(firebase->currentMainInterCounter, 2);
}

// Each call must return quietly when the SDK is unavailable, so that callers need no check of
// their own.
TEST_F(FirebaseManagerTest, UnavailableDropsEveryAnalyticsAndCrashCall) {
    answerCheck(DependencyStatus::UnavailableUpdateRequired);
    firebase->LogCustomEvent("x");
    firebase->RewardedAdWatchedFor("LevelSkip");
    firebase->SetCustomKey("k", "v");
    firebase->LogCrashCustomKey("k", "v");
    firebase->LogCrashException(std::runtime_error("boom"));
    EXPECT_TRUE(services.events().empty());
    EXPECT_TRUE(services.customKeys().empty());
    EXPECT_TRUE(services.nonFatalReports().empty());
    // Empty means collection was never set, which is different from being switched off.
    EXPECT_FALSE(services.analyticsCollection().has_value());
}

TEST_F(FirebaseManagerTest, CrashReportsOnceReady) {
    becomeReady();
    firebase->SetCustomKey("screen", "shop");
    firebase->LogCrashCustomKey("level", "7");
    firebase->LogCrashException(std::runtime_error("boom"));
    EXPECT_EQ(services.customKeys(),
              (std::vector<std::pair<std::string, std::string>>{{"screen", "shop"}, {"level", "7"}}));
    ASSERT_EQ(services.nonFatalReports().size(), 1u);
    // The report carries the exception's type name, taken from the object passed in, apart from
    // its message.
    EXPECT_EQ(services.nonFatalReports()[0].name, "std::runtime_error");
    EXPECT_EQ(services.nonFatalReports()[0].message, "boom");
}

// The newcomer is the one to go. A second dependency check or subscription would mean that it had
// started work before it was destroyed.
TEST_F(FirebaseManagerTest, ASecondManagerIsDestroyedAndTheFirstKeepsItsValues) {
    becomeReady();
    deliverFetch({{"InterstitialCounter", std::int64_t{2}}});
    firebase->currentMainInterCounter = 1;
    world->createObject("Copy")->addComponent<FirebaseManager>();
    world->step();
    EXPECT_EQ(instanceOf<FirebaseManager>(), firebase);
    EXPECT_EQ(firebase->MainInterCounter(), 2);
    EXPECT_EQ(firebase->currentMainInterCounter, 1);
    EXPECT_EQ(services.dependencyChecks(), 1);
    EXPECT_EQ(services.subscriberCount(), 1u);
}

// A subscription that outlived the manager would call into a destroyed object on the next update.
TEST_F(FirebaseManagerTest, DestructionUnsubscribes) {
    world->step();
    ASSERT_EQ(services.subscriberCount(), 1u);
    world->destroyImmediate(&firebase->sceneObject());
    EXPECT_EQ(services.subscriberCount(), 0u);
}

TEST(FirebaseManagerWithoutSdk, KeepsItsInitialValuesAndSendsNothing) {
    // A plain TestWorld provides no app services, so the manager has to do without an SDK from its
    // first frame on.
    test::TestWorld world;
    FirebaseManager* firebase = instanceOf<FirebaseManager>();
    world->runFrames(3);
    firebase->LogCustomEvent("x");
    EXPECT_FALSE(firebase->IsReadyToUse);
    EXPECT_TRUE(firebase->IsOnline());
}

} // namespace
} // namespace limber
