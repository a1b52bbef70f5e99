/*
 * These tests check which app service calls finish by themselves on a pump and which wait for an
 * answer from the test. The first takes a config value from default through fetch to activation.
 * The second covers real-time updates, unsubscribing and the plain call records.
 */
#include "tests/support/TestAppServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace limber {
namespace {

TEST(TestAppServices, AnswersOnlyWhatTheTestDelivers) {
    TestAppServices sdk;
    std::vector<std::string> seen;
    sdk.checkDependencies([&](DependencyStatus s) {
        seen.push_back(s == DependencyStatus::Available ? "available" : "unavailable");
    });
    sdk.setDefaults({{"isOnline", true}}, [&] { seen.push_back("defaults"); });
    sdk.fetch(0, [&](FetchStatus s) { seen.push_back(s == FetchStatus::Success ? "fetched" : "fetch failed"); });
    sdk.pump(0);
    EXPECT_EQ(seen, std::vector<std::string>{"defaults"}); // the check and the fetch wait for the test

    sdk.completeDependencyCheck(DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(sdk.deliverFetch({{"isOnline", false}}));
    EXPECT_FALSE(sdk.failFetch()); // none pending any more
    sdk.pump(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"defaults", "unavailable", "fetched"}));
    EXPECT_EQ(sdk.lastFetchStatus(), FetchStatus::Success);
    // Fetched values are not live yet: the server sent false, but the default true is still read
    // until activate() has run in a pump.
    EXPECT_TRUE(sdk.getValue("isOnline").asBool());
    // An empty callback is allowed, since activate() tests it before calling.
    sdk.activate({});
    sdk.pump(0);
    EXPECT_FALSE(sdk.getValue("isOnline").asBool());
    EXPECT_EQ(sdk.fetchRequests(), std::vector<double>{0});
    EXPECT_EQ(sdk.activations(), 1);
}

TEST(TestAppServices, RaisesUpdatesAndRecordsReports) {
    TestAppServices sdk;
    std::vector<ConfigUpdate> updates;
    auto id = sdk.subscribeConfigUpdates([&](const ConfigUpdate& u) { updates.push_back(u); });
    sdk.deliverConfigUpdate({{"ShowInterAd", false}});
    sdk.deliverConfigUpdateError(RemoteConfigError::ServerError);
    sdk.pump(0);
    ASSERT_EQ(updates.size(), 2u);
    // Nothing was fetched earlier, so a key that is new to the fetched values counts as changed
    // even when its value is false.
    EXPECT_EQ(updates[0].updatedKeys, std::set<std::string>{"ShowInterAd"});
    EXPECT_EQ(updates[1].error, RemoteConfigError::ServerError);
    sdk.unsubscribeConfigUpdates(id);
    EXPECT_EQ(sdk.subscriberCount(), 0u);

    sdk.setAnalyticsCollectionEnabled(true);
    sdk.logEvent("_FirstTutorial_Complete");
    sdk.setReportUncaughtExceptionsAsFatal(true);
    sdk.setCustomKey("k", "v");
    sdk.recordNonFatal("error", "message");
    EXPECT_EQ(sdk.analyticsCollection(), true);
    EXPECT_EQ(sdk.events(), std::vector<std::string>{"_FirstTutorial_Complete"});
    EXPECT_EQ(sdk.uncaughtExceptionsFatal(), true);
    EXPECT_EQ(sdk.customKeys().at(0), (std::pair<std::string, std::string>{"k", "v"}));
    EXPECT_EQ(sdk.nonFatalReports().at(0).message, "message");
}

} // namespace
} // namespace limber
