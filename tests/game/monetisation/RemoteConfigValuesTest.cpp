/*
 * Checks the defaults that the remote configuration values supply and how the values are read back
 * from the app services. Each read follows the same order: register the defaults, fetch, deliver,
 * activate, pump, then readFrom. A key that the fetch leaves out, or whose value has the wrong
 * kind, ends at its default.
 */
#include "game/monetisation/RemoteConfigValues.h"

#include "tests/platform/LogCapture.h"
#include "tests/support/TestAppServices.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

TEST(RemoteConfigValues, DefaultsAreTheValuesHeld) {
    RemoteConfigValues values;
    RemoteValues expected = {
        {"isOnline", true},
        {"PanelSwitchAdCounter", std::int64_t{4}},
        {"InterstitialCounter", std::int64_t{0}},
        {"ShowBannerAd", true},
        {"ShowInterAd", true},
    };
    EXPECT_EQ(values.asDefaults(), expected);
    // asDefaults is built from the fields as they stand, not from constants, so a changed field
    // appears in the next call.
    values.isOnline = false;
    values.InterstitialCounter = -3;
    EXPECT_EQ(std::get<bool>(values.asDefaults().at("isOnline")), false);
    EXPECT_EQ(std::get<std::int64_t>(values.asDefaults().at("InterstitialCounter")), -3);
}

TEST(RemoteConfigValues, ReadsEveryKeyFallingBackToTheRegisteredDefault) {
    TestAppServices services;
    RemoteConfigValues values;
    services.setDefaults(values.asDefaults(), {});
    services.fetch(0, {});
    // 0x100000003 is 2^32 + 3, too wide for the 32-bit field; keeping the low 32 bits leaves 3.
    services.deliverFetch({{"ShowBannerAd", false}, {"InterstitialCounter", std::int64_t{0x100000003}}});
    services.activate({});
    services.pump(0);

    values.readFrom(services);
    EXPECT_FALSE(values.ShowBannerAd);
    EXPECT_EQ(values.InterstitialCounter, 3); // low 32 bits
    EXPECT_TRUE(values.isOnline);
    EXPECT_TRUE(values.ShowInterAd);
    EXPECT_EQ(values.PanelSwitchAdCounter, 4);
}

TEST(RemoteConfigValues, AValueThatDoesNotReadWarnsOncePerKeyNamingKeyValueAndDefault) {
    TestAppServices services;
    RemoteConfigValues values;
    services.setDefaults(values.asDefaults(), {});
    services.fetch(0, {});
    services.deliverFetch({{"PanelSwitchAdCounter", 1e300}, {"ShowInterAd", std::string("sometimes")},
                           {"ShowBannerAd", false}});
    services.activate({});
    services.pump(0);

    test::LogCapture log;
    // The caller's set remembers which keys have been warned about, so the second readFrom adds no
    // lines and the total stays at one for each of the two bad keys.
    std::set<std::string> warned;
    values.readFrom(services, &warned);
    values.readFrom(services, &warned);
    EXPECT_EQ(values.PanelSwitchAdCounter, 4);
    EXPECT_TRUE(values.ShowInterAd);
    EXPECT_EQ(log->count("Remote config: \"PanelSwitchAdCounter\" is 1e+300, not a whole number; using the default 4"), 1);
    EXPECT_EQ(log->count("Remote config: \"ShowInterAd\" is sometimes, not a flag; using the default true"), 1);
    EXPECT_EQ(log.warnings(), 2) << "a value that reads is not warned about";
}

} // namespace
} // namespace limber
