#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMarker.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/Progression.h"
#include "game/level/Autoplayer.h"
#include "game/level/TargetsManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace limber {
namespace {

// Every scene a player plays: the two tutorials and the numbered levels.
std::vector<std::string> levelScenes() {
    std::vector<std::string> scenes{Progression::firstTutorialScene, Progression::secondTutorialScene};
    for (int n = 1; n <= Progression::levelCount; ++n) scenes.push_back(Progression::levelName(n));
    return scenes;
}

// A circle on the screen against a rectangle, edges touching count.
bool overlaps(const glm::vec2& centre, float radius, const Rect& r) {
    const glm::vec2 nearest = glm::clamp(centre, r.min(), r.max());
    return r.width > 0 && r.height > 0 && glm::distance(nearest, centre) <= radius;
}

class LevelScene : public ::testing::TestWithParam<std::string> {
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
    EXPECT_EQ(level->LevelObjective.size(), static_cast<size_t>(level->TotalMoveablePoints)) << "one objective line per point";
    EXPECT_GT(level->levelTime, 0);
    EXPECT_GE(world->assets().buildIndexOf(GetParam()), 0) << "restart reloads a level by its build index";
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
    // Each limb reaches each of its places in the frame the handle snaps onto it:
    // a place out of the limb's reach scores, but the pose would not show it.
    std::vector<std::vector<bool>> seen;
    for (const TargetHandler& t : targets->targets) seen.emplace_back(t.Destinations.size(), false);
    auto checkReached = [&] {
        for (size_t i = 0; i < targets->targets.size(); ++i) {
            const TargetHandler& t = targets->targets[i];
            for (size_t j = 0; j < t.visited.size(); ++j) {
                if (!t.visited[j] || seen[i][j]) continue;
                seen[i][j] = true;
                const glm::vec3 place = t.Destinations[j]->transform().position();
                EXPECT_LT(glm::distance(t.mybone->transform().position(), place), 0.06f)
                    << t.mybone->name() << " at " << t.Destinations[j]->name();
            }
        }
        return targets->isLevelCompleted;
    };
    // The solver lets go when the celebration starts; look at the whole pose just before that.
    ASSERT_TRUE(world->runUntil(checkReached, 60));
    for (const TargetHandler& t : targets->targets) {
        const glm::vec3 last = t.Destinations.back()->transform().position();
        EXPECT_LT(glm::distance(t.mybone->transform().position(), last), 0.06f) << t.mybone->name();
    }
}

// Each ring whole on a landscape and a portrait screen, and clear of everything
// the play overlay draws (labels, timer, progress bar, buttons).
TEST_P(LevelScene, DestinationsSitOnScreenClearOfTheInterface) {
    load();
    world->runFrames(1);
    Camera* camera = Camera::main(world.runtime());
    ASSERT_TRUE(camera);
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        Screen::of(world.runtime()).setSize(size.x, size.y);
        std::vector<Graphic*> drawn;
        UiSystem::of(world.runtime()).collectDrawOrder(drawn);
        for (const TargetHandler& t : targets->targets)
            for (const Ref<SceneObject>& d : t.Destinations) {
                auto* ring = d->getComponent<SpriteMarker>();
                ASSERT_TRUE(ring) << d->name();
                const glm::vec3 p = d->transform().position();
                const glm::vec3 c = camera->worldToScreenPoint(p);
                const glm::vec3 edge = camera->worldToScreenPoint(p + camera->transform().right() * ring->worldSize() * 0.5f);
                const glm::vec2 centre{c.x, c.y};
                const float radius = glm::distance(centre, glm::vec2(edge));
                const std::string where = d->name() + " on " + std::to_string(size.x) + "x" + std::to_string(size.y);
                EXPECT_TRUE(c.z > 0 && centre.x - radius >= 0 && centre.y - radius >= 0 &&
                            centre.x + radius <= static_cast<float>(size.x) && centre.y + radius <= static_cast<float>(size.y))
                    << where << " is not whole on the screen";
                for (Graphic* g : drawn)
                    EXPECT_FALSE(overlaps(centre, radius, g->rectTransform()->laidOutScreenRect()))
                        << where << " is under " << g->sceneObject().path();
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelScene, ::testing::ValuesIn(levelScenes()),
                         [](const ::testing::TestParamInfo<std::string>& scene) { return scene.param; });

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
