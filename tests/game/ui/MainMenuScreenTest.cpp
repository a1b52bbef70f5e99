/*
 * Checks the main menu in three ways: Play pressed by a simulated pointer, Play pressed by the
 * Autoplayer, and the character and balance on display. The Play cases store progress, leave an
 * old level index in the GameManager, open the menu and read from the log which scene was loaded.
 * The look cases put the creator's record file in place before the menu scene loads, since the
 * menu takes the character's look from it while starting up.
 */
#include "engine/core/RuntimeOptions.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/OutfitSystem.h"
#include "game/creator/DemoCharacterCreator.h"
#include "game/frame/Progression.h"
#include "game/ui/MainMenuScreen.h"
#include "game/automation/Autoplayer.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace limber {
namespace {

struct Stored {
    const char* key;
    int value;
};

struct PlayCase {
    const char* name;
    std::vector<Stored> stored;
    int staleLevel;      // the run's level index before the press, as a finished level leaves it
    int draw;            // what the random source gives, if it is asked
    std::string scene;
    int currentlevel;    // the run's level index once Play is pressed
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages in
// place of the raw bytes of the struct.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

// The run comes back to the menu from a level (home button): its managers live on.
class MainMenuPlay : public ::testing::TestWithParam<PlayCase> {
protected:
    // The log is cleared after the menu has loaded, so its own "Loaded scene" line is not counted
    // with those the button causes. A failed assertion in here ends this helper only, not the test
    // that called it.
    void openMenu() {
        ASSERT_TRUE(world->loadSceneNow(Progression::mainMenuScene));
        world->step();
        world.log().clear();
    }
    // Sends a press and release at the button's centre through the input system, so whatever
    // decides which button is hit is tested too. An unknown path gives no centre and fails with
    // the button's name. No frame is run here; the caller does that.
    void press(const char* button) {
        auto centre = ScriptedPointer::buttonCentre(world.runtime(), button);
        ASSERT_TRUE(centre) << button;
        InputSystem& input = InputSystem::of(world.runtime());
        input.pointerDown(0, *centre);
        input.pointerUp(0, *centre);
    }
    bool loaded(const std::string& scene) { return world.log().contains("Loaded scene " + scene, LogLevel::Info); }
    test::LevelWorld world;
};

TEST_P(MainMenuPlay, LoadsTheSceneALaunchWouldChoose) {
    const PlayCase& c = GetParam();
    for (const Stored& s : c.stored) world->settings().setInt(s.key, s.value);
    world.gameManager().currentlevel = c.staleLevel;
    // The fixed draw ignores the range it is given and returns the row's number, which makes the
    // random row repeatable.
    Progression::setDraw([&](int, int) { return c.draw; });
    openMenu();
    press("MainMenu/PlayButton");
    press("MainMenu/PlayButton"); // a second tap before the load changes nothing
    world->runFrames(3);
    EXPECT_TRUE(loaded(c.scene)) << c.scene;
    int loads = 0;
    // A match at position 0 means the line starts with the text; each such line adds 1. The total
    // would show a second load even if it were of the same scene.
    for (const LogLine& line : world.log().lines()) loads += line.message.rfind("Loaded scene ", 0) == 0;
    EXPECT_EQ(loads, 1) << "one scene for two taps";
    EXPECT_EQ(world.gameManager().currentlevel, c.currentlevel);
    EXPECT_EQ(world.game.audio().playCount("PlayBtn"), 1);
}

// In the sequential row progress 4 overrides the old index 3 and loads Level5. In the random row
// progress is 9 and the draw is 7: Level7 is played, yet the run's index becomes 9, so the random
// scene does not alter the progress.
INSTANTIATE_TEST_SUITE_P(
    Progress, MainMenuPlay,
    ::testing::Values(PlayCase{"FreshInstall", {}, 0, 1, "Tutorial1", 0},
                      PlayCase{"FirstTutorialDone", {{"FirstTutorial", 1}}, 0, 1, "Tutorial2", 0},
                      PlayCase{"SequentialLevel", {{"FirstTutorial", 1}, {"SecondTutorial", 1}, {"levelAt", 4}}, 3, 1,
                               "Level5", 4},
                      PlayCase{"RandomLevels",
                               {{"FirstTutorial", 1}, {"SecondTutorial", 1}, {"levelAt", 9}}, 5, 7, "Level7", 9}),
    [](const ::testing::TestParamInfo<PlayCase>& playCase) { return std::string(playCase.param.name); });

// Nothing is stored, so Play leads to Tutorial1, and the wait gives up after 5 seconds. One
// pressing line shows that the player did not repeat itself, and any line above or below Info
// level fails the test.
TEST(MainMenuPlayer, TheBuiltInPlayerPressesPlay) {
    test::LevelWorld world;
    ASSERT_TRUE(world->loadSceneNow(Progression::mainMenuScene));
    Autoplayer player(world.runtime());
    player.install();
    ASSERT_TRUE(world->runUntil([&] { return world.log().contains("Loaded scene Tutorial1", LogLevel::Info); }, 5));
    EXPECT_EQ(world.log().count("Autoplay: pressing MainMenu/PlayButton"), 1);
    for (const LogLine& line : world.log().lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.message;
}

} // namespace
} // namespace limber

namespace limber {
namespace {

struct MenuLookCase {
    const char* name;
    const char* record;   // written as the creator's record file; null: none, "": broken
    bool wearsGlasses;    // the record's look has glasses, the menu's own has a cap
};

class MainMenuLook : public ::testing::TestWithParam<MenuLookCase> {
protected:
    test::LevelWorld world;
};

TEST_P(MainMenuLook, TheMenusCharacterWearsThePlayersLookAndTheBalanceShows) {
    const MenuLookCase& c = GetParam();
    world->settings().setInt("TotalCoins", 1450);
    // The relaunch lets the new run pick up the stored 1450 coins, which the menu then has to
    // show.
    world.relaunch();
    const auto file = world->options().dataDir / DemoCharacterCreator::recordFileName;
    // A name takes a look from the assets and writes it as the player's record, an empty string
    // writes a broken record, and null leaves no file at all.
    if (c.record && *c.record) {
        auto look = CharacterRecordFile::load(world->assets(), c.record);
        ASSERT_TRUE(look);
        ASSERT_TRUE(CharacterRecordFile::writeFile(file, *look));
    } else if (c.record) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the menu loads.
        std::ofstream(file) << "{not json";
    }
    ASSERT_TRUE(world->loadSceneNow(Progression::mainMenuScene));
    world->runFrames(2);
    auto* menu = world->findObjectOfType<MainMenuScreen>();
    ASSERT_TRUE(menu && menu->CoinsText && menu->character);
    EXPECT_EQ(menu->CoinsText->text, "1450");
    OutfitSystem& outfit = *menu->character;
    // The face and hat checks are opposites, so a mixture of the two looks fails: glasses mean
    // that the record was applied in full, a cap that the menu's own look was left alone.
    EXPECT_EQ(outfit.GetOutfit(OutfitType::Face) != nullptr, c.wearsGlasses);
    EXPECT_EQ(outfit.GetOutfit(OutfitType::Hat) != nullptr, !c.wearsGlasses);
}

INSTANTIATE_TEST_SUITE_P(Cases, MainMenuLook, ::testing::Values(
    MenuLookCase{"NoLookMadeYet", nullptr, false},
    MenuLookCase{"TheCreatorsLook", "Boy_Nerd", true},
    MenuLookCase{"AnUnreadableLookKeepsTheMenusOwn", "", false}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace limber
