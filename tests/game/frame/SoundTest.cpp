/*
 * Drives SoundManager directly and reads the result from the test world's audio backend, which
 * records the clips played and those still sounding. Music runs on one source, while effects and
 * vocals share another, so the tests can tell which requests replace, stop or leave each other
 * alone. Two controls can silence effects, the sound switch and the effects source itself, and
 * several tests set them apart. The rest covers the stored switch, a world without audio,
 * LevelSound and the clips bound in the entry scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AssetLibrary.h"
#include "engine/settings/StoredSettings.h"
#include "game/frame/AudioClipsSource.h"
#include "game/frame/LevelSound.h"
#include "game/frame/SoundManager.h"
#include "tests/support/GameWorld.h"

namespace limber {
namespace {

using Strings = std::vector<std::string>;

class SoundTest : public ::testing::Test {
protected:
    std::shared_ptr<const AudioClip> clip(const char* name) { return world->assets().get<AudioClip>(name); }
    SoundManager& sound() { return *instanceOf<SoundManager>(); }
    test::GameWorld world;
};

TEST_F(SoundTest, TwoEffectsInOneFrameBothPlay) {
    sound().PlayEffect(clip("BtnClick"));
    sound().PlayEffect(clip("Baloon"));
    EXPECT_EQ(world.audio().playingClips(), (Strings{"BtnClick", "Baloon"}));
    world->step();
    EXPECT_TRUE(sound().IsEffectsPlaying());
}

TEST_F(SoundTest, EnteringANewLevelRestartsTheMusic) {
    sound().PlayBackgroundMusic(clip("GamePlayClip"));
    world->runFor(2);
    ASSERT_TRUE(world->loadSceneNow("Level1"));
    EXPECT_EQ(world.audio().playingClips(), Strings{"GamePlayClip"}) << "music carries on across the load";
    sound().PlayBackgroundMusic(clip("GamePlayClip"));
    // Two plays but one sounding clip: asking for the same music again starts it over on the same
    // source instead of being ignored.
    EXPECT_EQ(world.audio().playCount("GamePlayClip"), 2);
    EXPECT_EQ(world.audio().playingClips(), Strings{"GamePlayClip"}) << "restarted, not doubled";
    EXPECT_TRUE(world.audio().plays().back().loop);
}

// The source takes only 0 to 1, while the remembered value is cut off at zero alone. So 1.5 plays
// at 1 but is remembered as 1.5, and -0.2 becomes 0 in both places.
struct VolumeCase {
    float given;
    float sourceVolume;
    float remembered;
};

class VolumeSetters : public SoundTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeSetters, ClampTheSourceAndKeepTheValueNotBelowZero) {
    const VolumeCase& c = GetParam();
    sound().EffectsVolume(c.given);
    EXPECT_FLOAT_EQ(sound()._FGAudioSource->volume(), c.sourceVolume);
    EXPECT_FLOAT_EQ(sound().effectsVolume(), c.remembered);
    sound().MusicVolume(c.given);
    EXPECT_FLOAT_EQ(sound()._BGAudioSource->volume(), c.sourceVolume);
    EXPECT_FLOAT_EQ(sound().musicVolume(), c.remembered);
}

INSTANTIATE_TEST_SUITE_P(Values, VolumeSetters,
                         ::testing::Values(VolumeCase{1.5f, 1.f, 1.5f}, VolumeCase{-0.2f, 0.f, 0.f},
                                           VolumeCase{0.4f, 0.4f, 0.4f}));

// There is no GameManager in this world; its first frame is what would set the volume to 0.5.
TEST_F(SoundTest, NewSoundManagerStartsTheMusicSourceAtPointThree) {
    EXPECT_FLOAT_EQ(sound()._BGAudioSource->volume(), 0.3f);
}

TEST_F(SoundTest, PlayWithoutADefaultClipWarns) {
    sound().Play();
    // The space at the end of the message is part of the text being compared.
    EXPECT_TRUE(world.log().contains("Default Audio Clip is required for SoundManager ", LogLevel::Warning));
    EXPECT_TRUE(world.audio().plays().empty());
    sound().DefaultBGClip(clip("GamePlayClip"));
    sound().Play();
    EXPECT_EQ(world.audio().playingClips(), Strings{"GamePlayClip"});
}

TEST_F(SoundTest, MissingClipsPlayNothing) {
    sound().PlayEffect(nullptr);
    sound().PlayBackgroundMusic(nullptr);
    sound().PlayVocal(nullptr);
    EXPECT_TRUE(world.audio().calls().empty());
}

// Switching sounds off refuses new requests, music included, but does not stop what already plays.
// LevelLose is therefore ignored and GamePlayClip goes on.
TEST_F(SoundTest, SwitchedOffSoundIgnoresRequestsAndLetsMusicPlayOn) {
    sound().PlayBackgroundMusic(clip("GamePlayClip"));
    sound().EnableSounds(false);
    EXPECT_FALSE(sound().EffectsEnabled());
    sound().PlayEffect(clip("BtnClick"));
    sound().PlayVocal(clip("LevelWin"));
    sound().PlayBackgroundMusic(clip("LevelLose"));
    EXPECT_EQ(world.audio().playingClips(), Strings{"GamePlayClip"});
}

TEST_F(SoundTest, TheSwitchAloneStopsEveryRequest) {
    // The effects source stays on: only the switch can keep these quiet.
    const std::vector<std::pair<const char*, void (*)(SoundManager&, std::shared_ptr<const AudioClip>)>> requests = {
        {"effect", [](SoundManager& s, std::shared_ptr<const AudioClip> c) { s.PlayEffect(c); }},
        {"vocal", [](SoundManager& s, std::shared_ptr<const AudioClip> c) { s.PlayVocal(c); }},
        {"music", [](SoundManager& s, std::shared_ptr<const AudioClip> c) { s.PlayBackgroundMusic(c); }},
    };
    // Written to the field directly, because EnableSounds(false) also turns the effects off and
    // would hide whether the switch works by itself.
    sound()._soundEnabled = false;
    ASSERT_TRUE(sound()._FGAudioSource->enabled());
    for (const auto& [what, request] : requests) {
        request(sound(), clip("BtnClick"));
        EXPECT_TRUE(world.audio().playingClips().empty()) << what;
    }
}

// Unlike EnableSounds(false), this switch stops music that is already playing, and it refuses
// later requests until it is turned on again.
TEST_F(SoundTest, MusicSwitchSilencesTheBackgroundSource) {
    sound().PlayBackgroundMusic(clip("GamePlayClip"));
    sound().MusicEnabled(false);
    EXPECT_TRUE(world.audio().playingClips().empty());
    sound().PlayBackgroundMusic(clip("GamePlayClip"));
    EXPECT_TRUE(world.audio().playingClips().empty());
    sound().MusicEnabled(true);
    sound().PlayBackgroundMusic(clip("GamePlayClip"));
    EXPECT_EQ(world.audio().playingClips(), Strings{"GamePlayClip"});
}

// The vocal cuts off both effects, and StopEffect then ends the vocal too, since they share the
// effects source. It does so without being given a clip.
TEST_F(SoundTest, VocalInterruptsEffects) {
    sound().PlayEffect(clip("BtnClick"));
    sound().PlayEffect(clip("Baloon"));
    sound().PlayVocal(clip("LevelWin"));
    EXPECT_EQ(world.audio().playingClips(), Strings{"LevelWin"});
    sound().StopEffect(nullptr);
    EXPECT_FALSE(sound().IsEffectsPlaying());
}

TEST_F(SoundTest, LoopedEffectBypassesTheSwitch) {
    // Going off and on again leaves the effects source enabled, so the next line changes the
    // switch alone. A looped effect then plays where a single one would be refused.
    sound().EnableSounds(false);
    sound().EnableSounds(true);
    sound()._soundEnabled = false; // the switch alone, with the source still on
    sound().PlayEffect(clip("Purchased"), true);
    ASSERT_EQ(world.audio().playingClips(), Strings{"Purchased"});
    EXPECT_TRUE(world.audio().plays().back().loop);
}

TEST_F(SoundTest, EffectsEndWhenTheirClipHasPlayed) {
    sound().PlayEffect(clip("BtnClick"));
    // The extra 0.1 s carries the clock past the end of the clip, so the check does not depend on
    // the last frame falling exactly on it.
    world->runFor(clip("BtnClick")->lengthSeconds() + 0.1);
    EXPECT_FALSE(sound().IsEffectsPlaying());
}

TEST_F(SoundTest, StopMusicStopsTheBackgroundSourceOnly) {
    sound().PlayBackgroundMusic(clip("GamePlayClip"));
    sound().PlayEffect(clip("Baloon"));
    sound().StopMusic(nullptr);
    EXPECT_EQ(world.audio().playingClips(), Strings{"Baloon"});
}

TEST_F(SoundTest, VibrationOnlyWhenAsked) {
    sound().PlayVibration(false);
    EXPECT_EQ(world.device().vibrations(), 0);
    sound().PlayVibration(true);
    EXPECT_EQ(world.device().vibrations(), 1);
}

TEST_F(SoundTest, SceneBindingsNameLibraryClips) {
    // Play is found by name and runs, but with no default clip it starts nothing. That is why
    // BtnClick alone is playing at the end.
    EXPECT_TRUE(sound().callOperation("Play"));
    // The argument kind is part of the lookup: this form takes a clip name as text, not a clip. A
    // name the library lacks gives a warning and no sound.
    const OperationInfo* op = sound().type()->findOperation("PlayEffect", ArgKind::String);
    ASSERT_NE(op, nullptr);
    op->call(sound(), OperationArg{std::string("BtnClick")});
    op->call(sound(), OperationArg{std::string("NoSuchClip")});
    EXPECT_EQ(world.audio().playingClips(), Strings{"BtnClick"});
    EXPECT_TRUE(world.log().contains("SoundManager: no audio clip named \"NoSuchClip\"", LogLevel::Warning));
}

struct StoredSwitchCase {
    const char* stored; // nullptr: absent
    bool enabled;
    bool warned;
};

class StoredSoundSwitch : public ::testing::TestWithParam<StoredSwitchCase> {};

TEST_P(StoredSoundSwitch, IsReadAtCreation) {
    test::GameWorld world;
    // Stored before the manager is first asked for, because the switch is read when the manager is
    // created.
    if (GetParam().stored) world->settings().setString(SoundManager::soundsSettingsKey, GetParam().stored);
    SoundManager* sound = instanceOf<SoundManager>();
    EXPECT_EQ(sound->EnableSounds(), GetParam().enabled);
    EXPECT_EQ(world.log().containsSubstring("is not True or False"), GetParam().warned);
}

// Case and surrounding spaces do not matter. A missing value means on without a warning, and an
// unknown word such as "off" also means on but is reported.
INSTANTIATE_TEST_SUITE_P(Values, StoredSoundSwitch,
                         ::testing::Values(StoredSwitchCase{nullptr, true, false},
                                           StoredSwitchCase{"False", false, false},
                                           StoredSwitchCase{"true", true, false},
                                           StoredSwitchCase{" FALSE ", false, false},
                                           StoredSwitchCase{"off", true, true}));

TEST(SoundWithoutBackend, EveryCallIsHarmless) {
    test::GameWorld world(test::GameWorld::Options{.audio = false});
    SoundManager* sound = instanceOf<SoundManager>();
    auto click = world->assets().get<AudioClip>("BtnClick");
    sound->PlayEffect(click);
    sound->PlayBackgroundMusic(click);
    sound->PlayVocal(click);
    sound->PlayEffect(click, true);
    sound->MusicVolume(0.5f);
    world->step();
    EXPECT_FALSE(sound->IsEffectsPlaying());
    // The volume is kept on the source even though there is no backend to play through.
    EXPECT_FLOAT_EQ(sound->_BGAudioSource->volume(), 0.5f);
}

class LevelSoundTest : public SoundTest {};

// The audio source is added first because LevelSound looks for it, and sets its volume, as soon as
// it is added; no frame runs before the checks.
TEST_F(LevelSoundTest, FollowsTheStoredMusicVolume) {
    world->settings().setFloat("MusicVolume", 0.5f);
    SceneObject* ambience = world->createObject("Ambience");
    auto* source = ambience->addComponent<AudioSource>();
    auto* level = ambience->addComponent<LevelSound>();
    EXPECT_EQ(level->levelAudioSource, source);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
}

// A missing key counts as 0 here, whereas GameManager stores 0.5 for it in its first frame.
TEST_F(LevelSoundTest, AbsentMusicVolumeSilencesTheLevel) {
    SceneObject* ambience = world->createObject("Ambience");
    auto* source = ambience->addComponent<AudioSource>();
    ambience->addComponent<LevelSound>();
    EXPECT_FLOAT_EQ(source->volume(), 0.f);
}

TEST_F(LevelSoundTest, WithoutASourceItWarns) {
    world->createObject("Ambience")->addComponent<LevelSound>();
    EXPECT_TRUE(world.log().contains("LevelSound on \"Ambience\" has no audio source beside it", LogLevel::Warning));
}

TEST_F(SoundTest, EntrySceneClipsAreTheSharedClips) {
    ASSERT_TRUE(world->loadSceneNow("GameEntry"));
    ASSERT_TRUE(instanceOf<AudioClipsSource>());
    const AudioClipsSource& clips = *instanceOf<AudioClipsSource>();
    const std::vector<std::pair<std::shared_ptr<const AudioClip>, const char*>> fields = {
        {clips.GamePlayClip, "GamePlayClip"}, {clips.PlayBtn, "PlayBtn"},     {clips.BtnClick, "BtnClick"},
        {clips.CantPurchase, "CantPurchase"}, {clips.Purchased, "Purchased"}, {clips.LevelWin, "LevelWin"},
        {clips.LevelLose, "LevelLose"},       {clips.Baloon, "Baloon"}};
    for (auto& [value, name] : fields) {
        // Checked first because two null pointers would compare equal below. The comparison itself
        // is of pointers: the scene must hold the library's own clip objects, not copies.
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value, clip(name));
    }
    EXPECT_EQ(world.log().count("Loaded scene GameEntry"), 1);
    for (const auto& line : world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.message;
}

} // namespace
} // namespace limber
