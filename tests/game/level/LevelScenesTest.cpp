#include "engine/settings/StoredSettings.h"
#include "game/level/Autoplayer.h"
#include "game/level/TargetsManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

class LevelScene : public ::testing::TestWithParam<const char*> {
protected:
    void load() {
        world.log().clear();
        ASSERT_TRUE(world->loadSceneNow(GetParam()));
        level = world->findObjectOfType<LevelManager>();
        targets = world->findObjectOfType<TargetsManager>();
        ASSERT_TRUE(level && targets);
    }
    test::LevelWorld world;
    LevelManager* level = nullptr;
    TargetsManager* targets = nullptr;
};

TEST_P(LevelScene, LoadsCleanlyWithAPointForEveryDestination) {
    load();
    world->runFrames(2);
    for (const LogLine& line : world.log().lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.message;
    int destinations = 0;
    for (const TargetHandler& t : targets->targets) {
        EXPECT_TRUE(t.targetTransform && t.mybone);
        for (auto& d : t.Destinations) destinations += d ? 1 : 0;
    }
    EXPECT_EQ(destinations, level->TotalMoveablePoints);
    EXPECT_EQ(world.ui().levelManager.get(), level);
    EXPECT_EQ(world.ui().targetsManager.get(), targets) << "found although the level's objects wake after its manager";
    EXPECT_GE(level->LevelObjective.size(), 1u);
    EXPECT_GT(level->levelTime, 0);
    EXPECT_EQ(world->findObjectsOfType<UiManager>().size(), 1u);
}

TEST_P(LevelScene, TheBuiltInPlayerWinsItInTime) {
    load();
    const float timeGiven = level->levelTime;
    const int coins = world.gameManager().totalCoins;
    Autoplayer player(world.runtime());
    player.install();
    const double start = world->time().time;
    ASSERT_TRUE(world->runUntil([&] { return world.active(world.ui().LevelComplete); }, 60));
    EXPECT_LT(world->time().time - start, timeGiven);
    EXPECT_EQ(player.strokes(), level->TotalMoveablePoints) << "one stroke per destination";
    EXPECT_EQ(world.gameManager().totalCoins, coins + 200);
    EXPECT_FALSE(world.active(world.ui().FailPanel));
}

TEST_P(LevelScene, LimbsFollowTheHandlesOntoTheirDestinations) {
    load();
    Autoplayer player(world.runtime());
    player.install();
    // The solver lets go when the celebration starts; look just before that.
    ASSERT_TRUE(world->runUntil([&] { return targets->isLevelCompleted; }, 60));
    for (const TargetHandler& t : targets->targets) {
        const glm::vec3 last = t.Destinations.back()->transform().position();
        EXPECT_LT(glm::distance(t.mybone->transform().position(), last), 0.06f) << t.mybone->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelScene, ::testing::Values("Tutorial1", "Tutorial2", "Level1"));

TEST(LevelSceneRetry, TheBuiltInPlayerRetriesAFailedLevelFromAFreshCopy) {
    test::LevelWorld world;
    ASSERT_TRUE(world->loadSceneNow("Tutorial1"));
    world->findObjectOfType<LevelManager>()->levelTime = 0.3f; // gone before the first stroke ends
    Autoplayer player(world.runtime());
    player.install();
    ASSERT_TRUE(world->runUntil([&] { return UiManager::instance && world.active(UiManager::instance->LevelComplete); }, 60));
    EXPECT_EQ(world.log().count("Autoplay: pressing FailPanel/RetryButton"), 1);
    EXPECT_EQ(world.log().count("Loaded scene Tutorial1"), 2) << "the restart loads the scene again";
    EXPECT_EQ(world->settings().getInt("FirstTutorial"), 1);
}

} // namespace
} // namespace limber
