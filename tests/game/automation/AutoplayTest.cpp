/*
 * Runs the built-in player from the GameEntry scene on a simulated device until Level2 loads, then
 * judges the run by three traces: the stored settings, the log and the analytics file. Settings
 * and log are read while the world still runs; the analytics file is opened only after shutdown.
 */
#include "engine/settings/StoredSettings.h"
#include "game/automation/Autoplayer.h"
#include "tests/support/GameWorld.h"
#include "tests/support/SimulatedPlatform.h"

#include <gtest/gtest.h>

#include <fstream>

namespace limber {
namespace {

bool loaded(test::GameWorld& world, const std::string& scene) {
    return world.log().contains("Loaded scene " + scene, LogLevel::Info);
}

void showLog(test::GameWorld& world) {
    for (const LogLine& line : world.log().lines())
        std::printf("%8.3f %s %s\n", line.time, std::string(logLevelName(line.level)).c_str(), line.message.c_str());
}

// A fresh install as a player sees it: the simulated ad network with its
// overlay, whose ads wait for their close button, and the local app services,
// on an online device.
TEST(Autoplay, FreshInstallPlaysBothTutorialsAndTheFirstLevel) {
    test::GameWorld world;
    // The path is kept in a local because it is needed again after the world has shut down.
    const auto data = world->settings().dataDir();
    SimulatedAdNetworkOptions adOptions;
    adOptions.autoClose = false;
    adOptions.seed = 7;
    test::SimulatedPlatform platform(world, adOptions);

    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    Autoplayer player(world.runtime());
    player.install();
    const bool done = world->runUntil([&] { return loaded(world, "Level2"); }, 90);
    // The log has to be printed before the assertion, which leaves the test when it fails. Setting
    // SHOWLOG prints it for a passing run too.
    if (!done || getenv("SHOWLOG")) showLog(world);
    ASSERT_TRUE(done) << "Level2 was not reached in 90 s";
    StoredSettings& s = world->settings();
    EXPECT_EQ(s.getInt("TotalCoins"), 600);
    EXPECT_EQ(s.getInt("FirstTutorial"), 1);
    EXPECT_EQ(s.getInt("SecondTutorial"), 1);
    EXPECT_EQ(s.getInt("levelAt"), 1);
    for (const char* scene : {"Tutorial1", "Tutorial2", "Level1"}) EXPECT_TRUE(loaded(world, scene)) << scene;
    EXPECT_EQ(world.log().count("Autoplay: pressing FullScreenAd/CloseButton"), 2) << "the app-open ad and the interstitial";
    for (const LogLine& line : world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.message;

    player.uninstall();
    world->shutdown();
    std::ifstream analytics(data / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    // Each name is searched for together with its quotes, so it must be a whole JSON string;
    // "_Level Start 01" inside a longer name would not count.
    for (const char* event : {"_Level Start 01", "_FirstTutorial_Complete", "_SecondTutorial_Complete", "_Level_Complete_01"})
        EXPECT_NE(all.find(std::string("\"") + event + "\""), std::string::npos) << event;
}

} // namespace
} // namespace limber
