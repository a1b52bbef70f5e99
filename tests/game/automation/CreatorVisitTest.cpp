/*
 * Checks the schedule of creator visits by calling its two decisions directly, then one visit in
 * the CharacterCreator scene, stepped frame by frame with the built-in player at the controls. The
 * spinner is watched during the run because its motion leaves nothing to inspect afterwards, while
 * the kept look is read from the record file in the data directory.
 */
#include "game/creator/CharacterSpinner.h"
#include "game/automation/CreatorVisit.h"
#include "game/creator/DemoCharacterCreator.h"
#include "game/automation/Autoplayer.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace limber {
namespace {

TEST(CreatorVisit, EveryFifthLevelGoesHomeAndIntoTheCreator) {
    test::TestWorld world;
    CreatorVisit visit(world.runtime());
    EXPECT_FALSE(visit.chooseCreator()) << "the menu at the start of a run: play";
    std::vector<bool> home;
    for (int i = 0; i < 10; ++i) home.push_back(visit.goHomeAfterLevel());
    EXPECT_EQ(home, (std::vector<bool>{false, false, false, false, true, false, false, false, false, true}));
    // Going home on the fifth and tenth calls sets up this answer, and asking uses it up: two
    // trips home with no question in between still give a single creator visit.
    EXPECT_TRUE(visit.chooseCreator());
    EXPECT_FALSE(visit.chooseCreator()) << "back from the creator: play";
}

// The built-in player on the creator screen: it steps a category and a preset,
// picks a colour, spins the character and goes back, which keeps the look.
TEST(CreatorVisit, TheBuiltInPlayerStepsPicksSpinsAndLeaves) {
    test::TestWorld world{test::gameAssets()};
    Autoplayer player(world.runtime());
    player.install();
    ASSERT_TRUE(world->loadSceneNow("CharacterCreator"));
    float fastest = 0;
    bool turned = false;
    // The bound of 600 frames makes a player that never leaves fail the check below instead of
    // looping for ever.
    for (int frame = 0; frame < 10 * 60 && !world.log().contains("Loaded scene MainMenu", LogLevel::Info); ++frame) {
        world->step();
        // The spinner is looked up again after each step, because a step may have replaced the
        // scene it belonged to.
        if (auto* spinner = world->findObjectOfType<CharacterSpinner>()) {
            fastest = std::max(fastest, std::abs(spinner->spinDir));
            // Once set, the flag stays set, so a character that spins back to its starting pose
            // still counts as turned.
            if (SceneObject* c = spinner->character.get()) turned |= std::abs(c->transform().localRotation().y) > 0.05f;
        }
    }
    EXPECT_TRUE(world.log().contains("Loaded scene MainMenu", LogLevel::Info)) << "it went back";
    EXPECT_EQ(player.creatorVisits(), 1);
    EXPECT_GT(fastest, 5.f) << "a quick swipe";
    EXPECT_TRUE(turned);
    std::ifstream in(world.dataDir() / DemoCharacterCreator::recordFileName);
    ASSERT_TRUE(in) << "the look was kept";
    nlohmann::json j = nlohmann::json::parse(in);
    bool hoodie = false;
    for (auto& e : j["outfits"]) hoodie |= e["outfit"] == "Outfit_Top_Hoodie";
    EXPECT_TRUE(hoodie) << "the first visit steps the tops once, from the worn T-shirt on to the next (wrapping): "
                        << j.dump();
    for (const LogLine& l : world.log().lines()) EXPECT_NE(l.level, LogLevel::Warning) << l.message;
}

} // namespace
} // namespace limber
