/*
 * Lets the built-in player run a fresh install from the entry scene until Level2 is loaded, then
 * checks the coins, flags and progress stored on the way. The log serves as the record of which
 * scenes were loaded.
 */
#include "engine/settings/StoredSettings.h"
#include "game/level/Autoplayer.h"
#include "game/level/TargetsManager.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

bool loaded(test::GameWorld& world, const std::string& scene) {
    return world.log().contains("Loaded scene " + scene, LogLevel::Info);
}

void showProblems(test::GameWorld& world) {
    // Prints warnings and errors, plus the information lines that begin with "Autoplay" or
    // "Loaded".
    for (const LogLine& line : world.log().lines())
        if (line.level != LogLevel::Info || line.message.rfind("Autoplay", 0) == 0 ||
            line.message.rfind("Loaded", 0) == 0)
            std::printf("%8.3f %s %s\n", line.time, std::string(logLevelName(line.level)).c_str(), line.message.c_str());
}

TEST(Autoplay, FreshInstallPlaysBothTutorialsAndTheFirstLevel) {
    test::GameWorld world;
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    Autoplayer player(world.runtime());
    player.install();
    const bool done = world->runUntil([&] { return loaded(world, "Level2"); }, 90);
    if (!done || ::testing::Test::HasFailure()) showProblems(world);
    ASSERT_TRUE(done) << "Level2 was not reached in 90 s";
    StoredSettings& s = world->settings();
    EXPECT_EQ(s.getInt("TotalCoins"), 600);
    EXPECT_EQ(s.getInt("FirstTutorial"), 1);
    EXPECT_EQ(s.getInt("SecondTutorial"), 1);
    // Three scenes were completed but the value is 1, since the tutorials have flags of their own
    // and do not count as levels.
    EXPECT_EQ(s.getInt("levelAt"), 1);
    for (const char* scene : {"Tutorial1", "Tutorial2", "Level1"}) EXPECT_TRUE(loaded(world, scene)) << scene;
    for (const LogLine& line : world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.message;
}

} // namespace
} // namespace limber
