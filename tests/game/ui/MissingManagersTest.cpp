// A manager the level's interface cannot do without, missing: a debug build
// stops there; a release build logs the failed check and goes on without it.
#include "engine/ui/Text.h"
#include "game/ui/CoinsAnimation.h"
#include "game/ui/UiManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace limber {
namespace {

struct Missing {
    const char* name;
    const char* logged;
    std::function<void(test::TestWorld&)> commit;
    std::function<void(test::TestWorld&)> afterFallback;
};

class MissingManagers : public ::testing::TestWithParam<Missing> {};

TEST_P(MissingManagers, StopADebugBuildAndLeaveTheRestWorkingInARelease) {
    const Missing& m = GetParam();
#ifdef NDEBUG
    test::TestWorld world(test::gameAssets());
    m.commit(world);
    EXPECT_TRUE(world.log().containsSubstring(std::string("Check failed: ") + m.logged)) << m.name;
    m.afterFallback(world);
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            test::TestWorld world(test::gameAssets());
            m.commit(world);
        },
        m.logged)
        << m.name;
#endif
}

INSTANTIATE_TEST_SUITE_P(
    LevelInterface, MissingManagers,
    ::testing::Values(
        Missing{"UiManagerWithoutLevelManager", "the level's UiManager was made with no LevelManager in the scene",
                [](test::TestWorld& world) {
                    auto canvas = world->assets().loadTemplate("Ui_Canvas");
                    ASSERT_TRUE(canvas && canvas->valid);
                    world->instantiate(*canvas);
                    world->runFrames(2);
                },
                [](test::TestWorld&) {
                    UiManager* ui = UiManager::instance.get();
                    ASSERT_NE(ui, nullptr);
                    EXPECT_EQ(ui->levelNo->text, "1") << "the interface shows the level all the same";
                    EXPECT_EQ(ui->levelObjective->text, "");
                }},
        Missing{"CoinsWithoutUiManager", "coins were animated with no UiManager to count them",
                [](test::TestWorld& world) {
                    SceneObject* group = world->createObject("Coins");
                    group->setActive(false);
                    auto* animation = group->addComponent<CoinsAnimation>();
                    animation->coins.emplace_back(world->createObject("Coin", group));
                    animation->gain = world->createObject("Gain")->addComponent<Text>();
                    group->setActive(true);
                    world->runFrames(1);
                },
                [](test::TestWorld& world) {
                    CoinsAnimation* animation = world->findObjectOfType<CoinsAnimation>();
                    ASSERT_TRUE(animation && animation->gain);
                    EXPECT_EQ(animation->gain->text, "+0") << "the reward line is written all the same";
                }}),
    [](const ::testing::TestParamInfo<Missing>& param) { return std::string(param.param.name); });

} // namespace
} // namespace limber
