/*
 * Drives the settings of a running level through UiManager and checks three things that have to
 * agree: the stored MusicVolume and SoundVolume, the on and off images, and the volumes of
 * SoundManager's two audio sources. Each test starts a level before it touches the screen, then
 * either changes the stored values and calls LoadSetting or calls a button handler directly. Two
 * parameterised suites cover stored values and the four switch handlers; the other tests cover a
 * new level, absent keys, the fail panel and the stopping of time.
 */
#include "engine/audio/AudioSource.h"
#include "engine/settings/StoredSettings.h"
#include "tests/support/LevelWorld.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

class SettingsScreen : public ::testing::Test {
protected:
    // Reads the volume from the audio source, not from the settings, so a test sees what was
    // applied and not merely what was saved.
    float music() { return instanceOf<SoundManager>()->_BGAudioSource->volume(); }
    float effects() { return instanceOf<SoundManager>()->_FGAudioSource->volume(); }
    // A null reference reads as not shown instead of being dereferenced.
    bool shows(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
    StoredSettings& settings() { return world->settings(); }
    test::LevelWorld world;
};

TEST_F(SettingsScreen, DefaultsShowBothSwitchesOn) {
    world.startLevel();
    UiManager& ui = world.ui();
    EXPECT_TRUE(shows(ui.MusicOn));
    EXPECT_FALSE(shows(ui.MusicOff));
    EXPECT_TRUE(shows(ui.soundOn));
    EXPECT_FALSE(shows(ui.SoundOff));
    EXPECT_FLOAT_EQ(music(), 0.5f);
    EXPECT_FLOAT_EQ(effects(), 1.f);
}

struct StoredCase {
    float musicStored, soundStored;
    bool musicOn, soundOn;
};

class StoredSwitches : public SettingsScreen, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSwitches, OnlyTheExactOnValueCountsAsOn) {
    const StoredCase& c = GetParam();
    world.startLevel();
    settings().setFloat("MusicVolume", c.musicStored);
    settings().setFloat("SoundVolume", c.soundStored);
    // Volumes no setting would give, so that what is checked below was set by LoadSetting.
    instanceOf<SoundManager>()->_BGAudioSource->setVolume(0.25f);
    instanceOf<SoundManager>()->_FGAudioSource->setVolume(0.25f);
    // The settings were written after the level had started, so they have to be loaded by hand.
    world.ui().LoadSetting();
    EXPECT_EQ(shows(world.ui().MusicOn), c.musicOn);
    EXPECT_EQ(shows(world.ui().MusicOff), !c.musicOn);
    EXPECT_EQ(shows(world.ui().soundOn), c.soundOn);
    EXPECT_EQ(shows(world.ui().SoundOff), !c.soundOn);
    // An off switch gives volume 0, not the stored number: music stored as 0.3 must come out as 0,
    // neither 0.3 nor the 0.25 planted above.
    EXPECT_FLOAT_EQ(music(), c.musicOn ? 0.5f : 0.f);
    EXPECT_FLOAT_EQ(effects(), c.soundOn ? 1.f : 0.f);
}

// The last case swaps the two on values, so it fails if both switches were compared with the same
// number.
INSTANTIATE_TEST_SUITE_P(Values, StoredSwitches,
                         ::testing::Values(StoredCase{0.5f, 1.f, true, true}, StoredCase{0.3f, 1.f, false, true},
                                           StoredCase{0.f, 0.f, false, false}, StoredCase{1.f, 0.5f, false, false}));

TEST_F(SettingsScreen, AbsentKeysReadAsOff) {
    world.startLevel();
    // Absent keys differ from a new level: there both switches start on, here LoadSetting must
    // turn both off.
    settings().deleteKey("MusicVolume");
    settings().deleteKey("SoundVolume");
    world.ui().LoadSetting();
    EXPECT_FALSE(shows(world.ui().MusicOn));
    EXPECT_FALSE(shows(world.ui().soundOn));
}

// One handler, the key it writes and the value it must store there. The music flag picks the
// source and images to check, and which setting starts in the opposite state.
struct ToggleCase {
    void (UiManager::*press)();
    const char* key;
    float stored;
    bool music;
};

class Toggles : public SettingsScreen, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(Toggles, StoreFlushSwitchTheImagesAndSetTheVolume) {
    const ToggleCase& c = GetParam();
    world.startLevel();
    UiManager& ui = world.ui();
    // Start from the opposite state so that every press changes something.
    settings().setFloat("MusicVolume", c.music && c.stored == 0.5f ? 0.f : 0.5f);
    // For OnMusicVolumeOn music starts at 0 and sound at 1; for OnSoundVolumeoff both start on, at
    // 0.5 and 1.
    settings().setFloat("SoundVolume", !c.music && c.stored == 1.f ? 0.f : 1.f);
    ui.LoadSetting();
    // Forgets the calls made so far, so that the BtnClick count below is of this press alone.
    world.game.audio().clearCalls();
    (ui.*c.press)();
    EXPECT_FLOAT_EQ(settings().getFloat(c.key), c.stored);
    // A second StoredSettings on the same folder sees only what has reached the disk. The fallback
    // of -1 matches no case, so a missing key cannot pass for a stored 0.
    EXPECT_FLOAT_EQ(StoredSettings(settings().dataDir()).getFloat(c.key, -1), c.stored) << "flushed at once";
    const bool on = c.stored != 0;
    if (c.music) {
        EXPECT_FLOAT_EQ(music(), c.stored);
        EXPECT_EQ(shows(ui.MusicOn), on);
        EXPECT_EQ(shows(ui.MusicOff), !on);
    } else {
        EXPECT_FLOAT_EQ(effects(), c.stored);
        EXPECT_EQ(shows(ui.soundOn), on);
        EXPECT_EQ(shows(ui.SoundOff), !on);
    }
    EXPECT_EQ(world.game.audio().playCount("BtnClick"), 1) << "the click plays, if only silently";
    EXPECT_TRUE(instanceOf<SoundManager>()->_soundEnabled) << "only volumes change";
}

INSTANTIATE_TEST_SUITE_P(Buttons, Toggles,
                         ::testing::Values(ToggleCase{&UiManager::OnMusicVolumeOff, "MusicVolume", 0.f, true},
                                           ToggleCase{&UiManager::OnMusicVolumeOn, "MusicVolume", 0.5f, true},
                                           ToggleCase{&UiManager::OnSoundVolumeOn, "SoundVolume", 1.f, false},
                                           ToggleCase{&UiManager::OnSoundVolumeoff, "SoundVolume", 0.f, false}));

TEST_F(SettingsScreen, MusicSwitchedOffStaysOffOnTheFailPanel) {
    world.startLevel();
    world.ui().OnMusicVolumeOff();
    world.ui().OnLevelFail();
    // The 0 has to survive twice: when the fail panel changes the music, and when LoadSetting
    // reads the stored value back.
    EXPECT_FLOAT_EQ(music(), 0.f) << "the fail panel's quieter music is no louder than off";
    world.ui().LoadSetting();
    EXPECT_FLOAT_EQ(music(), 0.f);
}

TEST_F(SettingsScreen, OpeningPausesAndClosingResumes) {
    // Ads are filled before the level starts, so that an interstitial is ready when the switches
    // below call for one.
    world.fillAds();
    world.startLevel();
    UiManager& ui = world.ui();
    ui.OnClickSettingBtn();
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(shows(ui.SettingScreen));
    EXPECT_FALSE(shows(ui.PlayUI));
    ui.OnCloseSettingBtn();
    // A time scale left at 0 would hold the game time still, and runFor below with it.
    ASSERT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(shows(ui.SettingScreen));
    EXPECT_TRUE(shows(ui.PlayUI));
    ui.OnClickSettingBtn();
    ui.OnCloseSettingBtn();
    EXPECT_EQ(world.remote().currentCounterAllP, 4) << "two openings and closings are four switches";
    // Gives the ad time to come up. Four switches must lead to exactly one show, not one for each.
    world->runFor(1.2);
    ASSERT_EQ(world.ads.shows().size(), 1u);
    EXPECT_EQ(world.ads.shows()[0].adUnitId, instanceOf<AdsManager>()->_03InterstitialAdId);
}

} // namespace
} // namespace limber
