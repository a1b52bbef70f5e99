/*
 * Drives the in-level interface through the handlers its buttons and the level call, then checks
 * texts, active panels, stored keys, sent events, sounds and ads. Most cases put stored values and
 * manager fields in place, start a level through the LevelWorld, call a handler and run frames or
 * game time, because scene loads, ads and some events come later than the call. The callback given
 * to startLevel sets the LevelManager's fields for that case. Stored progress and the run's own
 * index both count from zero, while titles, events and scene names count from one.
 */
#include "engine/scene/SceneDescription.h"
#include "game/ui/CoinsAnimation.h"
#include "engine/core/FieldCodec.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/TargetsManager.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// Stands in for the coin animation on the coin group: it sees the panel as
// it is when the coins start to fly.
class CoinsProbe : public Component {
public:
    // If the coin group is never enabled, the text stays empty and the number stays -1, so the
    // comparisons with 1000 and 1200 fail instead of passing by chance.
    std::string textWhenShown;
    int storedWhenShown = -1;
    // Runs in the middle of OnLevelComplete, when the coin group becomes active. Checks made after
    // that call returns could not tell whether the reward was stored before or after the coins
    // appeared.
    void onEnable() override {
        textWhenShown = instanceOf<UiManager>()->CoinsDisplayOnLevelComplete->text;
        storedWhenShown = runtime().settings().getInt("TotalCoins");
    }
};
LIMBER_COMPONENT(CoinsProbe) {}

class LevelScreens : public ::testing::Test {
protected:
    StoredSettings& settings() { return world->settings(); }
    FirebaseManager& remote() { return world.remote(); }
    // Counts only shows whose ad unit is the third interstitial id; each match adds 1. The id is
    // read from the live AdsManager, so that manager must exist once there is a record to compare.
    int thirdTierShows() {
        int n = 0;
        for (const AdShowRecord& r : world.ads.shows()) n += r.adUnitId == instanceOf<AdsManager>()->_03InterstitialAdId;
        return n;
    }
    // GoogleTest builds a new fixture for each test, so this world is not shared between cases. A
    // test that needs earlier progress has to store it itself.
    test::LevelWorld world;
};

// Index 4 is shown as level 5 with 6 as the next one, and the event carries the same number in two
// digits. CurrentPoints is the index into LevelObjective, so 1 picks the second line.
TEST_F(LevelScreens, ShowsLevelNumbersObjectiveAndSendsTheStartEvent) {
    settings().setInt("levelAt", 4);
    world.gameManager().currentlevel = 4;
    world.startLevel([](LevelManager& l) {
        l.LevelObjective = {"Raise both hands", "Now the feet"};
        l.CurrentPoints = 1;
    });
    EXPECT_EQ(world.ui().levelNo->text, "5");
    EXPECT_EQ(world.ui().NextLevel->text, "6");
    EXPECT_EQ(world.ui().levelObjective->text, "Now the feet");
    EXPECT_FLOAT_EQ(world.ui().levelProgressBar->fillAmount, 0);
    EXPECT_FALSE(world.sentEvent("Level Start 05")) << "sent on the first frame";
    world->step();
    EXPECT_TRUE(world.sentEvent("Level Start 05"));
    EXPECT_EQ(world.game.audio().playCount("GamePlayClip"), 1);
}

// The progress counter numbers the levels after the tutorials; the tutorials name themselves.
TEST_F(LevelScreens, TitlesAndTheNextLineNameTheTutorialsAndWhatFollowsThem) {
    // The two flags make the level a tutorial; levelAt is the stored progress and currentlevel the
    // run's index. The four strings are the expected label and number of this level, then of what
    // follows it.
    struct Case {
        const char* what;
        bool first, second;
        int levelAt, currentlevel;
        const char *label, *number, *nextLabel, *next;
    };
    // A numbered level at index 4 shows 5 and then 6. The second tutorial leads to the level at
    // the current index itself, not the one after it, so index 3 gives 4. The tutorials' own
    // numbers, 1 and 2, do not depend on the index.
    const Case cases[] = {
        {"first tutorial", true, false, 0, 0, "Tutorial", "1", "Next tutorial", "2"},
        {"second tutorial, leading to Level1", false, true, 0, 0, "Tutorial", "2", "Next level", "1"},
        {"second tutorial after a skip past Level3", false, true, 3, 3, "Tutorial", "2", "Next level", "4"},
        {"a numbered level", false, false, 4, 4, "Level", "5", "Next level", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings().setInt("levelAt", c.levelAt);
        world.gameManager().currentlevel = c.currentlevel;
        world.startLevel([&](LevelManager& l) {
            l.isFirstTutorialLevel = c.first;
            l.isSecondTutorialLevel = c.second;
        });
        EXPECT_EQ(world.ui().levelLabel->text, c.label);
        EXPECT_EQ(world.ui().levelNo->text, c.number);
        EXPECT_EQ(world.ui().nextLevelLabel->text, c.nextLabel);
        EXPECT_EQ(world.ui().NextLevel->text, c.next);
        // Both objects are removed at once because no frame runs between cases. The next
        // startLevel must not meet the interface or level of the case before, or the texts read
        // could be the old ones.
        world->destroyImmediate(&world.level->sceneObject());
        world->destroyImmediate(&world.ui().sceneObject());
    }
}

// A list of one has index 0 only, so CurrentPoints 1 points past its end. The level must still
// start, with an empty line and a warning rather than an error.
TEST_F(LevelScreens, TooFewObjectivesLeaveTheLineEmptyWithAWarning) {
    world.startLevel([](LevelManager& l) {
        l.LevelObjective = {"Only one"};
        l.CurrentPoints = 1;
    });
    EXPECT_EQ(world.ui().levelObjective->text, "");
    EXPECT_TRUE(world.log().contains("LevelManager has no objective text at index 1; the objective line stays empty",
                                     LogLevel::Warning));
}

TEST_F(LevelScreens, FirstTutorialCompletionShowsTheOldBalanceThenStoresTheReward) {
    settings().setInt("TotalCoins", 1000);
    // The balance is stored before the relaunch so that the new run starts from 1000 coins, the
    // figure the panel is expected to show first.
    world.relaunch();
    world.startLevel([](LevelManager& l) { l.isFirstTutorialLevel = true; });
    // The probe takes the coin animation's place, which would show the new total at once.
    world->destroyImmediate(world.ui().moveableCoins->getComponent<CoinsAnimation>());
    // The probe has to be on the group before OnLevelComplete, as that call is what enables the
    // group.
    auto* probe = world.ui().moveableCoins->addComponent<CoinsProbe>();
    world.ui().OnLevelComplete();
    EXPECT_EQ(probe->textWhenShown, "1000") << "the panel starts from the balance before the reward";
    // The reward here is 200: 1000 on the panel, 1200 in the settings and in the GameManager. The
    // order matters to the player, who should see the old figure count up while the new one is
    // already kept.
    EXPECT_EQ(probe->storedWhenShown, 1200) << "the reward is stored before the coins fly";
    EXPECT_EQ(world.gameManager().totalCoins, 1200);
    EXPECT_TRUE(world.ui().Is_levelComp);
    EXPECT_TRUE(world.active(world.ui().LevelComplete));
    EXPECT_TRUE(world.sentEvent("FirstTutorial_Complete"));
    EXPECT_EQ(settings().getInt("FirstTutorial"), 1);
    EXPECT_EQ(remote().currentMainInterCounter, 0) << "tutorials count no level end";
    EXPECT_EQ(world.interstitialsShown(), 0);
    // A second StoredSettings opened on the same directory reads what is on disk. Asking the live
    // object would also succeed if the value were held in memory alone.
    EXPECT_EQ(StoredSettings(settings().dataDir()).getInt("TotalCoins"), 1200) << "the coins were flushed to disk";
}

struct CompletionEventCase {
    int currentlevel;
    const char* event;
};

// Joins the shared fixture with a parameter, which lets TEST_P bodies use the same world and
// helpers as the TEST_F cases.
class LevelCompleteEvent : public LevelScreens, public ::testing::WithParamInterface<CompletionEventCase> {};

// Both tutorial keys are set so that the level counts as a numbered one. The event uses the index
// plus one, padded to at least two digits: 0 gives 01, 11 gives 12, and 99 gives 100 without being
// cut. The stored progress becomes that same raised number.
TEST_P(LevelCompleteEvent, NamesTheLevelWithTwoDigitsAfterRaisingTheProgress) {
    settings().setInt("FirstTutorial", 1);
    settings().setInt("SecondTutorial", 1);
    world.gameManager().currentlevel = GetParam().currentlevel;
    world.startLevel();
    world.ui().OnLevelComplete();
    EXPECT_TRUE(world.sentEvent(GetParam().event));
    EXPECT_EQ(settings().getInt("levelAt"), GetParam().currentlevel + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCompleteEvent,
                         ::testing::Values(CompletionEventCase{0, "Level_Complete_01"},
                                           CompletionEventCase{4, "Level_Complete_05"},
                                           CompletionEventCase{11, "Level_Complete_12"},
                                           CompletionEventCase{99, "Level_Complete_100"}));

TEST_F(LevelScreens, SecondTutorialCompletionSendsItsEventOnly) {
    // Ads are made available first, so the zero further down means that the tutorial held them
    // back and not that there was nothing to show.
    world.fillAds();
    world.startLevel([](LevelManager& l) { l.isSecondTutorialLevel = true; });
    world.ui().OnLevelComplete();
    EXPECT_TRUE(world.sentEvent("SecondTutorial_Complete"));
    EXPECT_FALSE(world.sentEvent("Level_Complete_01"));
    EXPECT_EQ(settings().getInt("SecondTutorial"), 1);
    EXPECT_EQ(world.interstitialsShown(), 0);
}

TEST_F(LevelScreens, FailureShowsThePanelHidesHandlesAndQuietensTheMusic) {
    // The targets exist before the level starts because the interface takes hold of the
    // TargetsManager by itself; the assertion after startLevel confirms that it found this one.
    SceneObject* targets = world->createObject("Targets");
    auto* manager = targets->addComponent<TargetsManager>();
    SceneObject* handle = world->createObject("Handle", targets);
    // The null entry is an empty slot in the list. Hiding the handles has to get past it without a
    // crash.
    manager->moveablePoints = {handle, nullptr};
    world.gameManager().currentlevel = 6;
    world.startLevel();
    ASSERT_EQ(world.ui().targetsManager.get(), manager);
    world.ui().OnLevelFail();
    EXPECT_FALSE(world.active(world.ui().PlayUI));
    EXPECT_TRUE(world.active(world.ui().FailPanel));
    EXPECT_FALSE(handle->activeSelf());
    EXPECT_FALSE(world.level->isTimerRunning);
    EXPECT_TRUE(world.sentEvent("Level_Fail 07"));
    EXPECT_EQ(world.game.audio().playCount("LevelLose"), 1);
    EXPECT_FLOAT_EQ(instanceOf<SoundManager>()->_BGAudioSource->volume(), 0.1f);
}

// The completion and failure screens lower the music, never above what the player set.
TEST(LevelMusic, LoweredMusicNeverExceedsTheStoredMusicVolume) {
    struct Case {
        float stored, lowered;
    };
    // The expected volume is the smaller of the stored one and 0.1: 0 stays 0, 0.05 stays 0.05,
    // and 0.5 drops to 0.1.
    for (Case c : {Case{0.f, 0.f}, Case{0.05f, 0.05f}, Case{0.5f, 0.1f}}) {
        SCOPED_TRACE(c.stored);
        test::LevelWorld w;
        w->settings().setFloat("MusicVolume", c.stored);
        LevelManager& level = w.startLevel();
        AudioSource& music = *instanceOf<SoundManager>()->_BGAudioSource;
        // The source is set back to the stored volume before each half. Without the second reset,
        // the completion check would start from music that the failure had already lowered and
        // would pass without doing anything.
        music.setVolume(c.stored);
        w.ui().OnLevelFail();
        EXPECT_FLOAT_EQ(music.volume(), c.lowered) << "failure";
        music.setVolume(c.stored);
        // The completion routine is started directly, without OnLevelComplete, and given one
        // second of game time to reach the point where it lowers the music.
        level.startRoutine(level.LevelCOmpleteDelay());
        w.runGameTime(1.0);
        EXPECT_FLOAT_EQ(music.volume(), c.lowered) << "completion";
    }
}

// The numbers are running totals after each level end, not the shows caused by that end.
struct PacingCase {
    int threshold;
    std::vector<int> requestsAfterEachEnd;
};

class LevelEndPacing : public LevelScreens, public ::testing::WithParamInterface<PacingCase> {};

// The interstitial counter is set before any level end is counted. The same level is ended again
// and again, since only the number of ends matters here.
TEST_P(LevelEndPacing, OffersAnInterstitialEveryThresholdLevelEnds) {
    world.fillAds();
    remote().InterstitialCounter = GetParam().threshold;
    world.startLevel();
    std::vector<int> seen;
    for (size_t i = 0; i < GetParam().requestsAfterEachEnd.size(); ++i) {
        // Completions and failures alternate, which shows that both feed one counter; with
        // threshold 3 the first ad follows a completion and the second a failure.
        if (i % 2) world.ui().OnLevelFail();
        else world.ui().OnLevelComplete();
        seen.push_back(world.interstitialsShown());
    }
    EXPECT_EQ(seen, GetParam().requestsAfterEachEnd);
}

// Threshold 3 gives an ad at the third and sixth end, so the totals run 0, 0, 1, 1, 1, 2.
// Thresholds 0 and -2 act like 1, with an ad at every end.
INSTANTIATE_TEST_SUITE_P(Thresholds, LevelEndPacing,
                         ::testing::Values(PacingCase{3, {0, 0, 1, 1, 1, 2}}, PacingCase{1, {1, 2, 3}},
                                           PacingCase{0, {1, 2, 3}}, PacingCase{-2, {1, 2}}));

// Opening and closing the settings each count as one switch. Open, close, open brings the counter
// to 3 with no ad, and the next close makes it 4 and brings one.
TEST_F(LevelScreens, SettingsSwitchPacingMatchesExactlyAndResetsAfterTheAd) {
    world.fillAds();
    world.startLevel();
    UiManager& ui = world.ui();
    for (int i = 0; i < 3; ++i) {
        if (i % 2) ui.OnCloseSettingBtn();
        else ui.OnClickSettingBtn();
    }
    // The ad may come some time after the switch, so time has to pass before a count of zero means
    // anything.
    world->runFor(1.2);
    EXPECT_EQ(remote().currentCounterAllP, 3);
    EXPECT_EQ(thirdTierShows(), 0);
    ui.OnCloseSettingBtn();
    world->runFor(1.2);
    EXPECT_EQ(thirdTierShows(), 1) << "the fourth switch shows the third tier";
    EXPECT_EQ(remote().currentCounterAllP, 4) << "reset only once the ad was processed";
    // Closing the ad is what leads to the reset, and it needs frames to be processed. Until then
    // the counter stays at 4.
    world.ads.closeAd(world.ads.shows().back().ad);
    world->runFrames(2);
    EXPECT_EQ(remote().currentCounterAllP, 0);
}

TEST_F(LevelScreens, SettingsSwitchPacingNeverMatchesAPassedOrNonPositiveThreshold) {
    world.fillAds();
    world.startLevel();
    // Thresholds 0 and -1 start from a count of 0, and none of the twelve switches in a pass may
    // bring an ad. With threshold 2 the count begins at 5 and moves further away, so a test for
    // "at least" instead of "equal" would fail here.
    for (int threshold : {0, -1, 2}) {
        remote().PanelSwitchAdCounter = threshold;
        remote().currentCounterAllP = threshold == 2 ? 5 : 0; // 5: counted past a lowered threshold
        for (int i = 0; i < 6; ++i) {
            world.ui().OnClickSettingBtn();
            world.ui().OnCloseSettingBtn();
            world->step();
        }
        world->runFor(1.2);
        EXPECT_EQ(thirdTierShows(), 0) << threshold;
    }
}

// No ads are filled in this case, so the button has no reward to give. Two seconds is well beyond
// the wait of a granted skip, which rules out a late scene load. The click sound still plays.
TEST_F(LevelScreens, SkipButtonWithoutARewardChangesNothing) {
    world.startLevel([](LevelManager& l) { l.isFirstTutorialLevel = true; });
    world.ui().OnLevelSkipBtn();
    world->runFor(2);
    EXPECT_FALSE(world->sceneLoadPending());
    EXPECT_FALSE(world.active(world.ui()._skipPanel));
    EXPECT_EQ(settings().getInt("FirstTutorial"), 0);
    EXPECT_EQ(world.game.audio().playCount("BtnClick"), 1);
}

TEST_F(LevelScreens, SkipButtonWithAWatchedAdSkipsTheFirstTutorial) {
    world.fillAds();
    world.startLevel([](LevelManager& l) { l.isFirstTutorialLevel = true; });
    world.ui().OnLevelSkipBtn();
    ASSERT_FALSE(world.ads.shows().empty());
    EXPECT_EQ(world.ads.shows().back().format, AdFormat::Rewarded);
    // The reward comes before the close, as with an ad watched to its end. The 1.5 seconds
    // afterwards cover the wait between the granted skip and the scene load.
    world.ads.grantReward(world.ads.shows().back().ad);
    world.ads.closeAd(world.ads.shows().back().ad);
    world->runFor(1.5);
    EXPECT_TRUE(world.log().contains("Loaded scene Tutorial2", LogLevel::Info));
    EXPECT_EQ(settings().getInt("SecondTutorial"), 1);
}

TEST_F(LevelScreens, GrantedSkipInTheFirstTutorialMarksBothTutorialsAndLoadsTheSecond) {
    world.startLevel([](LevelManager& l) { l.isFirstTutorialLevel = true; });
    world.ui().LevelSkipReward();
    EXPECT_TRUE(world.active(world.ui()._skipPanel));
    world->runFor(0.9);
    EXPECT_FALSE(world.log().contains("Loaded scene Tutorial2", LogLevel::Info));
    world->runFor(0.2);
    EXPECT_TRUE(world.log().contains("Loaded scene Tutorial2", LogLevel::Info));
    EXPECT_EQ(settings().getInt("FirstTutorial"), 1);
    EXPECT_EQ(settings().getInt("SecondTutorial"), 1);
}

// Stored progress 2 means that the third level is being skipped. Progress and the run's index
// become 3, and the scene for index 3 is named Level4.
TEST_F(LevelScreens, GrantedSkipOfALevelRaisesProgressAndLoadsTheOneAfter) {
    settings().setInt("FirstTutorial", 1);
    settings().setInt("SecondTutorial", 1);
    settings().setInt("levelAt", 2);
    world.startLevel();
    world.ui().LevelSkipReward();
    world->setTimeScale(0); // the skip waits in real time
    world->runFor(1.1);
    EXPECT_TRUE(world.log().contains("Loaded scene Level4", LogLevel::Info));
    EXPECT_EQ(settings().getInt("levelAt"), 3);
    EXPECT_EQ(world.gameManager().currentlevel, 3);
}

TEST_F(LevelScreens, NextButtonFollowsTheProgression) {
    world.startLevel([](LevelManager& l) { l.isFirstTutorialLevel = true; });
    // Completing comes first because it stores the first tutorial as done, and that is what makes
    // the next button lead to Tutorial2. The load itself happens in the following step.
    world.ui().OnLevelComplete();
    world.ui().OnClickLevelNextBtn();
    world->step();
    EXPECT_TRUE(world.log().contains("Loaded scene Tutorial2", LogLevel::Info));
    EXPECT_EQ(world.game.audio().playCount("PlayBtn"), 1);
}

TEST_F(LevelScreens, ShopIsCreatedOnceAndFreezesTheGameWhileOpen) {
    // A bare template with only a name is enough for the interface to copy. It is marked valid by
    // hand because no asset loader has filled it.
    auto shop = std::make_shared<Template>();
    shop->name = "Shop";
    shop->root.name = "Shop";
    shop->valid = true;
    world.startLevel();
    UiManager& ui = world.ui();
    ui.Shop = shop;
    ui.OnCLickShopBtn();
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(world.active(ui.ShopPanel));
    EXPECT_FALSE(world.active(ui.PlayUI));
    // Kept so that the second opening can be compared with it: closing must only deactivate the
    // shop, never destroy it, or this pointer would dangle.
    SceneObject* first = ui.shopInstance.get();
    ASSERT_TRUE(first);
    ui.OnCloseShop();
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(world.active(ui.PlayUI));
    ui.OnCLickShopBtn();
    EXPECT_EQ(ui.shopInstance.get(), first);
    EXPECT_TRUE(first->activeSelf());
    int copies = 0;
    // Copies made from the template carry the "(Clone)" suffix. A second instance would raise the
    // count even if the interface still pointed to the first.
    for (SceneObject* o : world->allObjects()) copies += o->name() == "Shop(Clone)";
    EXPECT_EQ(copies, 1);
}

TEST_F(LevelScreens, HomeButtonStoresTheCoinsInMemoryAndGoesToTheMenu) {
    world.startLevel();
    // The game is frozen beforehand so that the later check for 1 proves the button restores the
    // time scale; left at 0, the menu would inherit a stopped clock.
    world->setTimeScale(0);
    // Changes the balance in the GameManager alone, so 777 can reach the settings only through the
    // button.
    world.gameManager().totalCoins = 777;
    world.ui().onClickHomeButton();
    EXPECT_EQ(settings().getInt("TotalCoins"), 777);
    EXPECT_EQ(world->time().timeScale, 1);
    world->step();
    EXPECT_TRUE(world.log().contains("Loaded scene MainMenu", LogLevel::Info));
}

} // namespace
} // namespace limber
