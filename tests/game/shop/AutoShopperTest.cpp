#include "engine/settings/StoredSettings.h"
#include "game/level/Autoplayer.h"
#include "platform/SdkPump.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/appservices/LocalAppServices.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace limber {
namespace {

// The built-in player's errands (the shop every fourth level, the avatar panel
// the level after) must end with the player back in the level: an errand that
// leaves a screen open stops the game for good. Levels 2, 3, 12 and 13 carry
// their own controls (squat, kick), which must not cover the errand's buttons.
TEST(AutoShopper, ErrandsEndBackInPlayThroughTwelveLevels) {
    test::GameWorld world;
    const auto data = world->settings().dataDir();
    AdNetworkConfig config = AdNetworkConfig::loadFile(data / AdNetworkConfig::fileName);
    SimulatedAdNetworkOptions adOptions;
    adOptions.seed = 11;
    SimulatedAdNetwork ads(config, adOptions);
    LocalAppServicesOptions serviceOptions;
    serviceOptions.dataFolder = data;
    LocalAppServices appServices(serviceOptions);
    world->provide<AdSdk>(&ads);
    world->provide<AppServicesSdk>(&appServices);
    SdkPump pump(world.runtime(), &ads, &appServices);
    world->addSystem(&pump);
    AdOverlay overlay(world.runtime(), ads);

    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    Autoplayer player(world.runtime());
    player.install();
    const bool done = world->runUntil([&] { return world.log().contains("Loaded scene Level13", LogLevel::Info); }, 600);
    if (!done || getenv("SHOWLOG"))
        for (const LogLine& line : world.log().lines())
            std::printf("%8.3f %s %s\n", line.time, std::string(logLevelName(line.level)).c_str(), line.message.c_str());
    ASSERT_TRUE(done) << "Level13 was not reached in 600 s";
    EXPECT_EQ(player.errands(), 6) << "shopping in levels 3, 7 and 11, the avatar panel in 4, 8 and 12";
    EXPECT_EQ(world.log().count("Autoplay: pressing ShopCanvas/ShopCloseButton"), 3);
    EXPECT_EQ(world.log().count("Autoplay: pressing AvatarSelection/Card/CloseButton"), 3);
    EXPECT_EQ(world.log().count("Autoplay: pressing SettingScreen/CloseButton"), 3);
    EXPECT_TRUE(world.log().containsSubstring("Autoplay: buying "));
    EXPECT_FALSE(world.log().containsSubstring("Autoplay: gave up"));

    world->removeSystem(&pump);
    player.uninstall();
    world->shutdown();
}

} // namespace
} // namespace limber
