#include "game/monetisation/RemoteConfigValues.h"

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

} // namespace
} // namespace limber
