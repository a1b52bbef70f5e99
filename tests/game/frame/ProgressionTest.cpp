/*
 * Checks the rules that choose the next scene, and what they leave in the stored settings and in
 * GameManager. A test writes the tutorial flags and levelAt first, then calls startGame, whose
 * first frame brings them into the manager, and then drives Progression by hand: entryScene at
 * launch, completeLevel on a win, nextScene or skipScene to move on. Random picks come from a
 * scripted source, so their ranges and results are known in advance. A relaunch shows what reached
 * the disk. The later tests cover the start volumes and the coin balance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings/StoredSettings.h"
#include "game/frame/GameManager.h"
#include "game/frame/Progression.h"
#include "game/frame/SoundManager.h"
#include "tests/support/GameWorld.h"

namespace limber {
namespace {

// Draws that a test scripts: each call takes the next value and records its range.
struct ScriptedDraw {
    std::deque<int> values;
    std::vector<std::pair<int, int>> ranges;
    void install() {
        // The lambda holds a pointer to this object, and setDraw is static, so the source is
        // shared by every Progression. The object must therefore stay at its address and outlive
        // the draws made through it.
        Progression::setDraw([this](int low, int high) {
            ranges.emplace_back(low, high);
            // An empty script answers with the low end of the range, so a draw that was not
            // scripted gives 1 for a range of 1 to 20 and still shows up in ranges.
            int v = values.empty() ? low : values.front();
            if (!values.empty()) values.pop_front();
            return v;
        });
    }
};

class ProgressionTest : public ::testing::Test {
protected:
    // The constructor body runs after the members are built, so draw already exists when its
    // address is captured.
    ProgressionTest() { draw.install(); }
    StoredSettings& settings() { return world->settings(); }
    // GameManager as the run has it after its first frame.
    GameManager& startGame() {
        // The manager takes its tutorial state, level and volumes from the settings by the end of
        // this frame, so a test must store its values before calling startGame.
        auto* game = world->createObject("Game")->addComponent<GameManager>();
        world->step();
        return *game;
    }
    void relaunch() {
        // Only the world starts over here. The draw object stays the same, with its remaining
        // values and recorded ranges, and is installed again for the new run.
        world.relaunch();
        draw.install();
    }
    test::GameWorld world;
    ScriptedDraw draw;
};

// A fresh install played through: what each step loads and stores.
struct Step {
    // Selects the Progression call made by the test loop. An Entry step does not use the played
    // field.
    enum Kind { Entry, Complete, Next, Skip } kind;
    PlayedLevel played;
    const char* scene; // expected scene, or nullptr where the step loads nothing
    // This value and levelAt are what must hold after the step, not before it.
    int currentlevel;
    int levelAt;
};

TEST_F(ProgressionTest, FreshInstallPlaysEveryLevelOnceInOrder) {
    GameManager& game = startGame();
    EXPECT_TRUE(game.isFirstTutorialLevel);
    using P = PlayedLevel;
    // The table shows who moves what. Completing Level1 raises levelAt from 0 to 1 and leaves
    // currentlevel at 0; the Next step then raises currentlevel to 1 and loads Level2. A Skip does
    // both at once: on Level3 it takes the two values from 2 to 3 and loads Level4. The tutorials
    // change neither number.
    const std::vector<Step> steps = {
        {Step::Entry, P::FirstTutorial, "Tutorial1", 0, 0},
        {Step::Complete, P::FirstTutorial, nullptr, 0, 0},
        {Step::Next, P::FirstTutorial, "Tutorial2", 0, 0},
        {Step::Complete, P::SecondTutorial, nullptr, 0, 0},
        {Step::Next, P::SecondTutorial, "Level1", 0, 0},
        {Step::Complete, P::Level, nullptr, 0, 1},
        {Step::Next, P::Level, "Level2", 1, 1},
        {Step::Complete, P::Level, nullptr, 1, 2},
        {Step::Next, P::Level, "Level3", 2, 2},
        {Step::Skip, P::Level, "Level4", 3, 3},
        {Step::Complete, P::Level, nullptr, 3, 4},
        {Step::Next, P::Level, "Level5", 4, 4},
    };
    Progression progression(settings());
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        std::optional<std::string> scene;
        switch (s.kind) {
        case Step::Entry: scene = progression.entryScene(); break;
        case Step::Complete: progression.completeLevel(game, s.played); break;
        case Step::Next: scene = progression.nextScene(game, s.played); break;
        case Step::Skip: scene = progression.skipScene(game, s.played); break;
        }
        SCOPED_TRACE("step " + std::to_string(i));
        if (s.scene) {
            EXPECT_EQ(scene, std::optional<std::string>(s.scene));
        }
        EXPECT_EQ(game.currentlevel, s.currentlevel);
        EXPECT_EQ(settings().getInt("levelAt"), s.levelAt);
    }
    EXPECT_EQ(settings().getInt("FirstTutorial"), 1);
    EXPECT_EQ(settings().getInt("SecondTutorial"), 1);
    EXPECT_EQ(settings().getInt("RandomLevelsStart"), 0);
    EXPECT_TRUE(draw.ranges.empty()) << "sequential play draws nothing";
}

class RelaunchNumbering : public ProgressionTest, public ::testing::WithParamInterface<int> {};

// With levelAt 3 the entry loads Level4 while currentlevel is 3. Completing it stores 4, and the
// next scene is Level5 with currentlevel 4.
TEST_P(RelaunchNumbering, ResumesAfterTheLastCompletedLevel) {
    const int levelAt = GetParam();
    settings().setInt("FirstTutorial", 1);
    settings().setInt("SecondTutorial", 1);
    settings().setInt("levelAt", levelAt);
    GameManager& game = startGame();
    Progression progression(settings());
    const std::string played = Progression::levelName(levelAt + 1);
    EXPECT_EQ(progression.entryScene(), played);
    EXPECT_EQ(game.currentlevel, levelAt) << "Level n is played with currentlevel n - 1";
    progression.completeLevel(game, PlayedLevel::Level);
    EXPECT_EQ(settings().getInt("levelAt"), levelAt + 1);
    EXPECT_EQ(progression.nextScene(game, PlayedLevel::Level), Progression::levelName(levelAt + 2));
    EXPECT_EQ(game.currentlevel, levelAt + 1);
}

// The value 8 is the last one for which the entry still goes by number; from 9 on it draws at
// random. The next button has a later limit, so from 8 it still goes on to Level10.
INSTANTIATE_TEST_SUITE_P(LevelAt, RelaunchNumbering, ::testing::Values(0, 3, 7, 8));

struct EntryCase {
    const char* name;
    int first, second, random, levelAt;
    // An empty value means that the entry must load nothing and log a message about it.
    std::optional<std::string> scene;
    std::vector<std::pair<int, int>> draws; // ranges asked of the random source
    int randomAfter;
};

class EntryRule : public ProgressionTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryRule, ChoosesTheFirstScene) {
    const EntryCase& c = GetParam();
    settings().setInt("FirstTutorial", c.first);
    settings().setInt("SecondTutorial", c.second);
    settings().setInt("RandomLevelsStart", c.random);
    settings().setInt("levelAt", c.levelAt);
    // The remembered level and the scripted draw are both 7, so a random entry that refused
    // repeats, or that stored its pick elsewhere, would not pass unnoticed.
    settings().setInt("LastRandomLevel", 7);
    draw.values = {7};
    EXPECT_EQ(Progression(settings()).entryScene(), c.scene);
    EXPECT_EQ(draw.ranges, c.draws);
    EXPECT_EQ(settings().getInt("RandomLevelsStart"), c.randomAfter);
    EXPECT_EQ(settings().getInt("LastRandomLevel"), 7) << "the entry's draw may repeat and is not remembered";
    // Comparing the two conditions checks both directions: the message appears when there is no
    // scene and stays away when there is one.
    EXPECT_EQ(world.log().containsSubstring("give the entry no scene"), !c.scene.has_value());
}

using Ranges = std::vector<std::pair<int, int>>;
const Ranges none{};
// The entry draws from 1 to 10, while levelScene draws from 1 to 20.
const Ranges entryDraw{{1, 10}};

// The flags are read in order. A first flag of 0 gives Tutorial1 whatever the others hold, and a
// first flag of 1 with a second of 0 gives Tutorial2. Only with both at 1 do the random flag and
// levelAt count. A flag of 2 is neither state and gives no scene; the random flag is then left at
// 2. Reaching levelAt 9 also stores the random flag as 1, so later launches stay random.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryRule,
    ::testing::Values(EntryCase{"FreshInstall", 0, 0, 0, 0, "Tutorial1", none, 0},
                      EntryCase{"FirstFlagDecidesFirst", 0, 1, 0, 4, "Tutorial1", none, 0},
                      EntryCase{"SecondTutorialPending", 1, 0, 0, 0, "Tutorial2", none, 0},
                      EntryCase{"LevelAt8LoadsLevel9", 1, 1, 0, 8, "Level9", none, 0},
                      EntryCase{"LevelAt9TurnsRandom", 1, 1, 0, 9, "Level7", entryDraw, 1},
                      EntryCase{"RandomModeDrawsOneToTen", 1, 1, 1, 2, "Level7", entryDraw, 1},
                      EntryCase{"UnwrittenFirstFlag", 2, 1, 0, 0, std::nullopt, none, 0},
                      EntryCase{"UnwrittenSecondFlag", 1, 2, 0, 0, std::nullopt, none, 0},
                      EntryCase{"UnwrittenRandomFlag", 1, 1, 2, 0, std::nullopt, none, 2}),
    [](const auto& param) { return std::string(param.param.name); });

struct LevelCase {
    const char* name;
    int random;      // stored "RandomLevelsStart"
    int n;
    int last;        // stored "LastRandomLevel"
    std::deque<int> draws;
    std::string scene;
    int randomAfter;
    int lastAfter;
};

class LevelRule : public ProgressionTest, public ::testing::WithParamInterface<LevelCase> {};

// Unlike an entry, a random pick here is stored in LastRandomLevel and must differ from the value
// stored before it. A load by number leaves that value alone.
TEST_P(LevelRule, LoadsByNumberOrAtRandom) {
    const LevelCase& c = GetParam();
    settings().setInt("RandomLevelsStart", c.random);
    settings().setInt("LastRandomLevel", c.last);
    draw.values = c.draws;
    EXPECT_EQ(Progression(settings()).levelScene(c.n), c.scene);
    EXPECT_EQ(settings().getInt("RandomLevelsStart"), c.randomAfter);
    EXPECT_EQ(settings().getInt("LastRandomLevel"), c.lastAfter);
    // When the level is loaded by number there are no ranges, and the loop checks nothing.
    for (auto range : draw.ranges) EXPECT_EQ(range, (std::pair<int, int>{1, 20}));
}

// Level 20 is the last one loaded by number; asking for 21 sets the random flag and draws. With 5
// remembered and draws of 5, 5 and 12, the two repeats are thrown away and Level12 is loaded. Only
// the latest pick is barred, so 5 may come back after 12. A source that keeps giving 20 when 20 is
// remembered must still come out at Level1. A number below 1, such as -3, is treated as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRule,
    ::testing::Values(LevelCase{"Twenty", 0, 20, -1, {}, "Level20", 0, -1},
                      LevelCase{"TwentyOneTurnsRandom", 0, 21, -1, {4}, "Level4", 1, 4},
                      LevelCase{"RandomModeIgnoresTheNumber", 1, 3, -1, {15}, "Level15", 1, 15},
                      LevelCase{"RandomNeverRepeatsTheLast", 1, 3, 5, {5, 5, 12}, "Level12", 1, 12},
                      LevelCase{"RandomMayReturnAfterAnother", 1, 3, 12, {5}, "Level5", 1, 5},
                      LevelCase{"StuckSourceStillMovesOn", 1, 3, 20, std::deque<int>(2000, 20), "Level1", 1, 1},
                      LevelCase{"BelowOneLoadsLevel1", 0, -3, -1, {}, "Level1", 0, -1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProgressionTest, RandomModeLoadsNeverRepeatTheLastLevel) {
    // An empty function takes out the script that the fixture installed, so the picks below are
    // truly random and the assertions can only test ranges and repeats.
    Progression::setDraw({}); // the game's own generator
    settings().setInt("FirstTutorial", 1);
    settings().setInt("SecondTutorial", 1);
    settings().setInt("RandomLevelsStart", 1);
    GameManager& game = startGame();
    Progression progression(settings());
    for (int i = 0; i < 200; ++i) {
        // The default of -1 lies outside 1 to 20, so the first round accepts any pick.
        const int last = settings().getInt("LastRandomLevel", -1);
        // Even rounds use the next button and odd rounds the skip, so the ban on repeats has to
        // hold across both paths. The optional can be dereferenced because both tutorial flags are
        // 1.
        std::string scene = i % 2 ? progression.skipScene(game, PlayedLevel::Level)
                                  : *progression.nextScene(game, PlayedLevel::Level);
        // Cuts off the five letters of "Level" to leave the number.
        const int picked = std::stoi(scene.substr(5));
        ASSERT_GE(picked, 1);
        ASSERT_LE(picked, 20);
        ASSERT_NE(picked, last);
        ASSERT_EQ(settings().getInt("LastRandomLevel"), picked);
    }
}

// This skip marks both tutorials as done although it still loads Tutorial2. That is why the
// relaunch goes to Level1 even though the second tutorial was not completed.
TEST_F(ProgressionTest, SkippingTheFirstTutorialStillPlaysTheSecond) {
    GameManager& game = startGame();
    Progression progression(settings());
    EXPECT_EQ(progression.skipScene(game, PlayedLevel::FirstTutorial), "Tutorial2");
    EXPECT_EQ(settings().getInt("FirstTutorial"), 1);
    EXPECT_EQ(settings().getInt("SecondTutorial"), 1);
    EXPECT_EQ(settings().getInt("levelAt"), 0);

    relaunch();
    EXPECT_EQ(Progression(world->settings()).entryScene(), "Level1") << "a later launch goes straight to the levels";
}

// The skip leaves levelAt and currentlevel at 0, because a tutorial is not a numbered level.
// Completing Level1 then stores 1, which the relaunch turns into Level2.
TEST_F(ProgressionTest, SkippingTheSecondTutorialFinishesItAndPlaysLevel1) {
    settings().setInt("FirstTutorial", 1);
    GameManager& game = startGame();
    ASSERT_TRUE(game.isSecondTutorialLevel);
    Progression progression(settings());
    EXPECT_EQ(progression.skipScene(game, PlayedLevel::SecondTutorial), "Level1");
    EXPECT_EQ(settings().getInt("SecondTutorial"), 1);
    EXPECT_EQ(settings().getInt("levelAt"), 0);
    EXPECT_EQ(game.currentlevel, 0);
    progression.completeLevel(game, PlayedLevel::Level);
    EXPECT_EQ(progression.nextScene(game, PlayedLevel::Level), "Level2");

    relaunch();
    EXPECT_EQ(Progression(world->settings()).entryScene(), "Level2");
}

TEST_F(ProgressionTest, SkipInALevelMovesPastIt) {
    settings().setInt("FirstTutorial", 1);
    settings().setInt("SecondTutorial", 1);
    settings().setInt("levelAt", 3);
    GameManager& game = startGame(); // playing Level4
    EXPECT_EQ(Progression(settings()).skipScene(game, PlayedLevel::Level), "Level5");
    EXPECT_EQ(game.currentlevel, 4);
    EXPECT_EQ(settings().getInt("levelAt"), 4);
    EXPECT_FALSE(settings().dirty()) << "the skip is flushed";
}

TEST_F(ProgressionTest, LevelTwentyLeadsIntoRandomLevels) {
    settings().setInt("FirstTutorial", 1);
    settings().setInt("SecondTutorial", 1);
    GameManager& game = startGame();
    // Set by hand after the first frame, which would otherwise leave it at the stored levelAt of
    // 0. Completing stores 19 + 1 = 20, and the next number, 21, is past the last level, so the
    // scripted 6 decides.
    game.currentlevel = 19; // playing Level20
    draw.values = {6};
    Progression progression(settings());
    progression.completeLevel(game, PlayedLevel::Level);
    EXPECT_EQ(settings().getInt("levelAt"), 20);
    EXPECT_EQ(progression.nextScene(game, PlayedLevel::Level), "Level6");
    EXPECT_EQ(settings().getInt("RandomLevelsStart"), 1);
}

TEST_F(ProgressionTest, CompletionBookkeeping) {
    GameManager& game = startGame();
    Progression progression(settings());
    progression.completeLevel(game, PlayedLevel::FirstTutorial);
    EXPECT_FALSE(game.isFirstTutorialLevel);
    EXPECT_TRUE(game.isSecondTutorialLevel);
    EXPECT_EQ(settings().getInt("FirstTutorial"), 1);
    progression.completeLevel(game, PlayedLevel::SecondTutorial);
    EXPECT_FALSE(game.isSecondTutorialLevel);
    EXPECT_EQ(settings().getInt("SecondTutorial"), 1);

    settings().setInt("levelAt", 5);
    // Completing Level2 would amount to a levelAt of 2, below the stored 5, so the larger value
    // stays. With currentlevel 5 the result is 6, which is higher and is stored.
    game.currentlevel = 1; // replaying Level2
    progression.completeLevel(game, PlayedLevel::Level);
    EXPECT_EQ(settings().getInt("levelAt"), 5) << "a replay never lowers the progress";
    game.currentlevel = 5;
    progression.completeLevel(game, PlayedLevel::Level);
    EXPECT_EQ(settings().getInt("levelAt"), 6);
    // Nothing is waiting to be written, so completeLevel has saved its own change.
    EXPECT_FALSE(settings().dirty());
}

// Read from the file, not the store in memory: what a process killed right
// after the step would leave behind (no shutdown flush to help).
TEST_F(ProgressionTest, CoinsAndProgressAreOnDiskAtOnce) {
    GameManager& game = startGame();
    game.UpdateCoins(50);
    // The second StoredSettings object opens the same directory. The default of -1 tells a missing
    // key from a stored number.
    EXPECT_EQ(StoredSettings(settings().dataDir()).getInt("TotalCoins", -1), 50) << "coins";
    settings().setInt("FirstTutorial", 1);
    settings().setInt("SecondTutorial", 1);
    game.currentlevel = 0;
    Progression(settings()).completeLevel(game, PlayedLevel::Level);
    EXPECT_EQ(StoredSettings(settings().dataDir()).getInt("levelAt", -1), 1) << "a completed level";
    // The skip counts on from the stored levelAt, 1 to 2, although currentlevel is still 0 because
    // completeLevel does not move it.
    Progression(settings()).skipScene(game, PlayedLevel::Level);
    EXPECT_EQ(StoredSettings(settings().dataDir()).getInt("levelAt", -1), 2) << "a skipped level";
}

// The stored flags decide even when the caller says a numbered level was played. With no scene to
// load, currentlevel must not advance either.
TEST_F(ProgressionTest, NextButtonWithUnwrittenFlagsLoadsNothing) {
    settings().setInt("FirstTutorial", 3);
    settings().setInt("SecondTutorial", 1);
    GameManager& game = startGame();
    EXPECT_EQ(Progression(settings()).nextScene(game, PlayedLevel::Level), std::nullopt);
    EXPECT_EQ(game.currentlevel, 0);
}

// Both numbers are already at the largest int, so adding one must leave them there. A level that
// high is past 20, so the scene comes from the scripted draw.
TEST_F(ProgressionTest, HugeStoredProgressDoesNotOverflow) {
    settings().setInt("FirstTutorial", 1);
    settings().setInt("SecondTutorial", 1);
    settings().setInt("levelAt", INT32_MAX);
    GameManager& game = startGame();
    draw.values = {9};
    EXPECT_EQ(Progression(settings()).skipScene(game, PlayedLevel::Level), "Level9");
    EXPECT_EQ(settings().getInt("levelAt"), INT32_MAX);
    EXPECT_EQ(game.currentlevel, INT32_MAX);
}

struct FirstFrameCase {
    int first, second, levelAt;
    bool isFirst, isSecond;
    int currentlevel;
};

class GameManagerFirstFrame : public ProgressionTest, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(GameManagerFirstFrame, ReadsTheTutorialStateAndLevel) {
    const FirstFrameCase& c = GetParam();
    settings().setInt("FirstTutorial", c.first);
    settings().setInt("SecondTutorial", c.second);
    settings().setInt("levelAt", c.levelAt);
    GameManager& game = startGame();
    EXPECT_EQ(game.isFirstTutorialLevel, c.isFirst);
    EXPECT_EQ(game.isSecondTutorialLevel, c.isSecond);
    EXPECT_EQ(game.currentlevel, c.currentlevel);
}

// The manager takes over levelAt only when both flags are 1; in the other rows currentlevel stays
// 0 despite the stored 5. A first flag of 2 counts as neither tutorial.
INSTANTIATE_TEST_SUITE_P(Flags, GameManagerFirstFrame,
                         ::testing::Values(FirstFrameCase{0, 0, 5, true, false, 0},
                                           FirstFrameCase{1, 0, 5, false, true, 0},
                                           FirstFrameCase{1, 1, 5, false, false, 5},
                                           FirstFrameCase{2, 1, 5, false, false, 0}));

TEST_F(ProgressionTest, FirstFrameSetsAndAppliesTheVolumes) {
    startGame();
    // Neither key was stored before, so the first frame must have written 0.5 and 1.0 as well as
    // applying them to the sources.
    EXPECT_FLOAT_EQ(settings().getFloat("MusicVolume", -1), 0.5f);
    EXPECT_FLOAT_EQ(settings().getFloat("SoundVolume", -1), 1.0f);
    SoundManager* sound = instanceOf<SoundManager>();
    EXPECT_FLOAT_EQ(sound->_BGAudioSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(sound->_FGAudioSource->volume(), 1.0f);

    relaunch();
    // Written before startGame, so that the first frame finds a stored 0 and has to tell it from
    // an absent key.
    world->settings().setFloat("MusicVolume", 0.f);
    startGame();
    EXPECT_FLOAT_EQ(instanceOf<SoundManager>()->_BGAudioSource->volume(), 0.f) << "a stored 0 (music off) is kept";
}

struct CoinsCase {
    std::optional<int> stored;
    int inMemory;
    int change;
    int expected;
};

class UpdateCoins : public ProgressionTest, public ::testing::WithParamInterface<CoinsCase> {};

TEST_P(UpdateCoins, AddsToTheStoredBalanceAndFlushes) {
    const CoinsCase& c = GetParam();
    if (c.stored) settings().setInt("TotalCoins", *c.stored);
    GameManager& game = startGame();
    // Overwrites the value in memory after the first frame, to show that the stored balance is the
    // base: with 100 stored, 999 in memory and a change of 200, the result is 300.
    game.totalCoins = c.inMemory;
    game.UpdateCoins(c.change);
    EXPECT_EQ(game.totalCoins, c.expected);
    relaunch();
    EXPECT_EQ(world->settings().getInt("TotalCoins", -1), c.expected) << "flushed to disk";
}

// An absent balance counts as 0, and the balance may go below zero: 50 - 80 gives -30.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateCoins,
                         ::testing::Values(CoinsCase{std::nullopt, 0, 200, 200}, CoinsCase{500, 500, -150, 350},
                                           CoinsCase{100, 999, 200, 300}, CoinsCase{50, 50, -80, -30},
                                           CoinsCase{INT32_MAX, 0, 200, INT32_MAX}));

// The first case would reach 2147483747, which is 100 too many, and is kept at 2147483647. The
// last case lands exactly on the smallest int, so it fits and must not warn.
TEST_F(ProgressionTest, UpdateCoinsSaturatesAtTheLimitsWithAWarning) {
    struct Case {
        int stored;
        int change;
        int expected;
    };
    for (Case c : {Case{INT32_MAX - 100, 200, INT32_MAX}, Case{INT32_MIN + 100, -200, INT32_MIN}, Case{0, INT32_MIN, INT32_MIN}}) {
        SCOPED_TRACE(c.stored);
        settings().setInt("TotalCoins", c.stored);
        // Removes the lines of the case before, so that an earlier warning cannot satisfy the
        // check below.
        world.log().clear();
        GameManager& game = startGame();
        game.UpdateCoins(c.change);
        EXPECT_EQ(game.totalCoins, c.expected) << "not wrapped";
        // The sum is taken in a wider type because it may not fit an int, and the warning quotes
        // this full value.
        const long long sum = static_cast<long long>(c.stored) + c.change;
        EXPECT_EQ(world.log().contains("GameManager: the coin balance " + std::to_string(sum) + " does not fit; kept at " +
                                           std::to_string(c.expected),
                                       LogLevel::Warning),
                  sum != c.expected);
        // The next case calls startGame again, which then happens in a new launch.
        relaunch();
    }
}

} // namespace
} // namespace limber
