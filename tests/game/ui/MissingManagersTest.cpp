// Content that leaves out a manager its components cannot do without: the
// error names the object that needed it, once, and the rest goes on working,
// in a debug build as in a release one.
#include "engine/core/Log.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneDescription.h"
#include "engine/ui/Text.h"
#include "game/ui/CoinsAnimation.h"
#include "game/ui/UiManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace limber {
namespace {

// Counts matching error lines, because a plain "contains" could not tell one report from one per
// frame. Warnings with the same text do not count.
int errorsContaining(const MemoryLogSink& log, const std::string& part) {
    int n = 0;
    for (const LogLine& line : log.lines()) n += line.level == LogLevel::Error && line.message.find(part) != std::string::npos;
    return n;
}

// One way of leaving a manager out: play builds the incomplete scene and lets it run, logged is
// the part of the error to look for, and stillWorks checks the same world afterwards.
struct Missing {
    const char* name;
    const char* logged;
    std::function<void(test::TestWorld&)> play;
    std::function<void(test::TestWorld&)> stillWorks;
};

class MissingManagers : public ::testing::TestWithParam<Missing> {};

TEST_P(MissingManagers, AreReportedOnceNamingTheObjectAndTheRestGoesOn) {
    const Missing& m = GetParam();
    test::TestWorld world(test::gameAssets());
    // The assertions inside play return from that lambda only, so the count below is still checked
    // after one of them fails.
    m.play(world);
    EXPECT_EQ(errorsContaining(world.log(), m.logged), 1) << m.name;
    m.stillWorks(world);
}

INSTANTIATE_TEST_SUITE_P(
    LevelInterface, MissingManagers,
    ::testing::Values(
        Missing{"InterfaceWithoutLevelManager",
                ": Ui_Canvas(Clone): UiManager needs a LevelManager, and there is none; it goes on without it",
                [](test::TestWorld& world) {
                    auto canvas = world->assets().loadTemplate("Ui_Canvas");
                    ASSERT_TRUE(canvas && canvas->valid);
                    // The canvas is placed in a world where no LevelManager was made. Thirty
                    // frames give the interface many chances to ask for it, and still only one
                    // error may appear.
                    world->instantiate(*canvas);
                    world->runFrames(30);
                },
                [](test::TestWorld&) {
                    UiManager* ui = instanceOf<UiManager>();
                    ASSERT_NE(ui, nullptr);
                    EXPECT_EQ(ui->levelNo->text, "1") << "the interface shows the level all the same";
                    EXPECT_EQ(ui->levelObjective->text, "");
                }},
        Missing{"CoinsWithoutInterface",
                ": Coins: CoinsAnimation needs a UiManager, and there is none; it goes on without it",
                [](test::TestWorld& world) {
                    // The group stays inactive while it is put together, so the animation cannot
                    // start before its coins, target and gain text are set. Activating it at the
                    // end is what starts the run without a UiManager.
                    SceneObject* group = world->createObject("Coins");
                    group->setActive(false);
                    auto* animation = group->addComponent<CoinsAnimation>();
                    // Each coin that lands asks for the counter again.
                    for (int i = 0; i < 3; ++i) animation->coins.emplace_back(world->createObject("Coin", group));
                    animation->target = world->createObject("Counter");
                    animation->gain = world->createObject("Gain")->addComponent<Text>();
                    group->setActive(true);
                    // Long enough for all three coins to land. Each landing needs the missing
                    // interface again, which is where a repeated error would show up.
                    world->runFrames(180);
                },
                [](test::TestWorld& world) {
                    CoinsAnimation* animation = world->findObjectOfType<CoinsAnimation>();
                    ASSERT_TRUE(animation && animation->gain);
                    // With no interface to supply a reward, the line is written with zero instead
                    // of being left blank.
                    EXPECT_EQ(animation->gain->text, "+0") << "the reward line is written all the same";
                    for (const auto& coin : animation->coins) EXPECT_FALSE(coin->activeSelf()) << "and every coin landed";
                }}),
    [](const ::testing::TestParamInfo<Missing>& param) { return std::string(param.param.name); });

} // namespace
} // namespace limber
