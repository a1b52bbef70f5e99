// A start straight in a later scene (--scene) finds what the entry scene would
// have left behind: its long-lived managers past their first frame, the music,
// the coins, and the ad service when consent was given before.
#include "app/GameApp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/settings/StoredSettings.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/GameEnteryPoint.h"
#include "game/frame/GameManager.h"
#include "game/frame/SoundManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/ui/UiManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace limber {
namespace {

namespace fs = std::filesystem;

// Runs the real GameApp headless on the game's assets, with a data folder of its own for each test
// and a log kept in memory. A test calls store() first if it needs earlier progress, then start(),
// which points the app at that same folder, and then steps time with rt().runFor().
class DeveloperStart : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name has a slash ("Name/3"): kept, it would make a sub-folder, and only
        // that would be removed afterwards.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id and the test name together keep tests that run at the same time in
        // separate folders.
        data = fs::temp_directory_path() / ("limber-developer-start-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(data);
        fs::create_directories(data);
        // Added before any app exists, so that messages logged during the start are caught too.
        Log::addSink(log);
    }
    void TearDown() override {
        // The app goes first: its destructor may still log or use the data folder, which are taken
        // away only afterwards.
        app.reset();
        Log::removeSink(log);
        fs::remove_all(data);
    }
    // Writes through a StoredSettings of its own that is gone before the app starts. A failed
    // ASSERT in here leaves only this helper, not the test that called it, though the test is
    // still marked as failed.
    void store(const std::function<void(StoredSettings&)>& set) {
        StoredSettings s(data);
        set(s);
        ASSERT_TRUE(s.flush());
    }
    bool start(const std::string& scene) {
        AppOptions o;
        o.headless = true;
        o.scene = scene;
        o.dataDir = data;
        o.assetsDir = test::gameAssets();
        app = std::make_unique<GameApp>(o);
        return app->start();
    }
    // Valid only after start(), since app is null until then.
    Runtime& rt() { return app->runtime(); }

    fs::path data;
    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
    std::unique_ptr<GameApp> app;
};

TEST_F(DeveloperStart, ALaterSceneGetsTheEntryScenesManagersMusicCoinsAndAds) {
    store([](StoredSettings& s) {
        s.setString("IsPrivacyAccepted", "Yes");
        s.setInt("FirstTutorial", 1);
        s.setInt("SecondTutorial", 1);
        // levelAt counts from zero, so 2 belongs to Level3, the scene started below.
        s.setInt("levelAt", 2);
        s.setInt("TotalCoins", 650);
    });
    ASSERT_TRUE(start("Level3"));
    rt().runFor(0.5);
    ASSERT_TRUE(rt().activeScene());
    EXPECT_EQ(rt().activeScene()->name, "Level3");
    EXPECT_EQ(rt().findObjectOfType<GameEnteryPoint>(true), nullptr) << "the entry scene itself is gone";

    ASSERT_TRUE(instanceOf<GameManager>());
    EXPECT_EQ(instanceOf<GameManager>()->totalCoins, 650);
    EXPECT_EQ(instanceOf<GameManager>()->currentlevel, 2) << "its first frame ran before the level's";
    // The test stored no volume, so the 0.5 must have been written during the run.
    EXPECT_FLOAT_EQ(rt().settings().getFloat("MusicVolume"), 0.5f) << "and wrote the volume defaults";
    // Checked with ASSERT because the next line goes through both pointers.
    ASSERT_TRUE(instanceOf<UiManager>() && instanceOf<UiManager>()->MusicOn);
    EXPECT_TRUE(instanceOf<UiManager>()->MusicOn->activeSelf()) << "which the level's settings toggles read when it woke";

    ASSERT_TRUE(instanceOf<AudioClipsSource>());
    SoundManager* sound = instanceOf<SoundManager>();
    ASSERT_TRUE(sound && sound->_BGAudioSource);
    EXPECT_TRUE(sound->_BGAudioSource->isPlaying());
    EXPECT_EQ(sound->_BGAudioSource->clip(), instanceOf<AudioClipsSource>()->GamePlayClip) << "the level's music";
    EXPECT_FLOAT_EQ(sound->_BGAudioSource->volume(), 0.5f);

    // The manager exists without consent as well, as the next test shows, so only the log tells
    // whether the service was started.
    ASSERT_TRUE(instanceOf<AdsManager>());
    EXPECT_TRUE(log->contains("Ad network: started", LogLevel::Info)) << "the ad service was started";
    EXPECT_FALSE(log->containsSubstring("app-open \"limber-app-open\" shown")) << "without the entry's app-open offer";
}

// Stores nothing beforehand, so the app meets an empty data folder as on a first install.
TEST_F(DeveloperStart, WithoutConsentTheAdServiceStaysOffAndNothingIsAccepted) {
    ASSERT_TRUE(start("Level1"));
    rt().runFor(0.5);
    EXPECT_EQ(rt().activeScene()->name, "Level1");
    ASSERT_TRUE(instanceOf<GameManager>());
    ASSERT_TRUE(instanceOf<AdsManager>());
    EXPECT_FALSE(log->contains("Ad network: started", LogLevel::Info));
    EXPECT_TRUE(log->contains("No consent given yet: the ad service stays off (a start in the entry scene asks for it)",
                              LogLevel::Info));
    // A "Yes" here would mean that the start had given consent in the user's place.
    EXPECT_EQ(rt().settings().getString("IsPrivacyAccepted"), "No");
}

struct ArrivalCase {
    const char* name;
    const char* scene;
    int levelAt;     // stored before; -1: never
    // When not zero, the test also stores both tutorials as finished.
    int random;      // "RandomLevelsStart" stored before
    int levelAtThen; // -1: not stored
    const char* levelShown;
    int first, second; // the tutorial flags afterwards
};

// The base fixture already derives from Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DeveloperArrival : public DeveloperStart, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(DeveloperArrival, AStartInASceneHasTheProgressOfArrivingThereThroughPlay) {
    const ArrivalCase& c = GetParam();
    store([&c](StoredSettings& s) {
        s.setString("IsPrivacyAccepted", "Yes");
        // For -1 the key is left out altogether, which differs from storing a level of 0.
        if (c.levelAt >= 0) s.setInt("levelAt", c.levelAt);
        if (c.random) {
            s.setInt("FirstTutorial", 1);
            s.setInt("SecondTutorial", 1);
            s.setInt("RandomLevelsStart", c.random);
        }
    });
    ASSERT_TRUE(start(c.scene));
    rt().runFor(0.5);
    ASSERT_EQ(rt().activeScene()->name, c.scene);
    // The fallback of -1 lets a key that was never stored match the -1 in the table.
    EXPECT_EQ(rt().settings().getInt("levelAt", -1), c.levelAtThen);
    EXPECT_EQ(rt().settings().getInt("FirstTutorial", 0), c.first);
    EXPECT_EQ(rt().settings().getInt("SecondTutorial", 0), c.second);
    ASSERT_TRUE(instanceOf<UiManager>() && instanceOf<UiManager>()->levelNo);
    EXPECT_EQ(instanceOf<UiManager>()->levelNo->text, c.levelShown);
    // Left out for Tutorial2, which stores no level, and for random play, where the stored count
    // does not name the scene: Level4 runs with levelAt 30.
    if (c.levelAtThen >= 0 && !c.random) {
        ASSERT_TRUE(instanceOf<GameManager>());
        EXPECT_EQ(instanceOf<GameManager>()->currentlevel, c.levelAtThen) << "the level events name this level";
    }
}

// Level13 on an empty folder gives levelAt 12, label "13" and both tutorials done. Level3 pulls a
// stored 15 back to 2. In random play the stored 30 stays and the label is one more, "31",
// although the scene is Level4. Tutorial2 marks only the first tutorial as done and leaves levelAt
// unset.
INSTANTIATE_TEST_SUITE_P(Cases, DeveloperArrival, ::testing::Values(
    ArrivalCase{"Level13OnAFreshInstall", "Level13", -1, 0, 12, "13", 1, 1},
    ArrivalCase{"Level3BehindTheStoredProgress", "Level3", 15, 0, 2, "3", 1, 1},
    ArrivalCase{"RandomPlayKeepsItsCount", "Level4", 30, 1, 30, "31", 1, 1},
    ArrivalCase{"Tutorial2FinishesTheFirstTutorial", "Tutorial2", -1, 0, -1, "2", 1, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DeveloperStart, TheSecondTutorialsNextButtonLeadsOnAfterAStartThere) {
    // Only consent is stored; the tutorial flags that the next button depends on have to come from
    // the start itself.
    store([](StoredSettings& s) { s.setString("IsPrivacyAccepted", "Yes"); });
    ASSERT_TRUE(start("Tutorial2"));
    rt().runFor(0.5);
    ASSERT_TRUE(instanceOf<UiManager>());
    // The level is completed before the button is pressed, in the order a player would do it.
    instanceOf<UiManager>()->OnLevelComplete();
    instanceOf<UiManager>()->OnClickLevelNextBtn();
    rt().runFor(0.5);
    EXPECT_EQ(rt().activeScene()->name, "Level1");
    EXPECT_FALSE(log->containsSubstring("next button")) << "no warning about the stored flags";
}

TEST_F(DeveloperStart, TheEntrySceneItselfStillRunsItsWholeSequence) {
    ASSERT_TRUE(start("GameEntry"));
    // Longer than the half second of the other tests, to give the entry sequence time to bring up
    // its panel. No consent is stored, so it has to ask.
    rt().runFor(2.0);
    EXPECT_EQ(rt().activeScene()->name, "GameEntry");
    // The same lookup gives null after a start in Level3, so it tells the two kinds of start
    // apart.
    ASSERT_TRUE(rt().findObjectOfType<GameEnteryPoint>());
    EXPECT_TRUE(rt().find("Canvas/PrivacyPanel")) << "the consent panel is up";
    EXPECT_FALSE(log->containsSubstring("past the entry scene"));
}

} // namespace
} // namespace limber
