/*
 * Tests a group of voices that share one volume and one on/off switch: a main voice, replaced by
 * each new play(), and any number of overlapping one-shots. The group starts its voices on a
 * backend that several groups may share, and it stops only its own. The tests act through the
 * group and then look at the recording null backend, whose clock they step by hand, to see which
 * voices are left and how loud they are.
 */
#include "engine/audio/VoiceGroup.h"

#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace limber {
namespace {

using testclips::clip;
using Strings = std::vector<std::string>;

class VoiceGroupTest : public ::testing::Test {
protected:
    VoiceGroupTest() { backend_.setRecording(true); }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) backend_.update(1.0 / 60.0);
    }

    // The groups are locals of the tests and stop their voices when destroyed, which needs the
    // backend alive; as a fixture member it outlives them.
    NullAudioBackend backend_;
    std::shared_ptr<const AudioClip> tune_ = clip("GamePlayClip", 4.0);
    std::shared_ptr<const AudioClip> pop_ = clip("Baloon", 0.5);
    std::shared_ptr<const AudioClip> click_ = clip("BtnClick", 0.1);
};

// 90 frames put the first voice 1.5 s into the 4 s tune. The recorded order is Play, Stop, Play:
// the old voice ends before the new one starts, so the tune never sounds twice at once.
TEST_F(VoiceGroupTest, PlayingTheSameMusicAgainRestartsItFromTheBeginning) {
    VoiceGroup music(backend_);
    VoiceId first = music.play(tune_, true);
    step(90);
    VoiceId second = music.play(tune_, true);
    EXPECT_FALSE(backend_.isPlaying(first));
    EXPECT_TRUE(backend_.isPlaying(second));
    EXPECT_EQ(backend_.playingClips(), Strings{"GamePlayClip"});
    ASSERT_EQ(backend_.calls().size(), 3u);
    EXPECT_EQ(backend_.calls()[1].kind, AudioCall::Kind::Stop);
    EXPECT_EQ(backend_.calls()[2].kind, AudioCall::Kind::Play);
    EXPECT_TRUE(backend_.calls()[2].loop);
    // 10 s, well past the tune's 4 s, so only a looping voice can still be playing.
    step(600);
    EXPECT_TRUE(music.isPlaying()) << "music loops";
}

TEST_F(VoiceGroupTest, OneShotsOverlapEachOtherAndTheMainVoice) {
    VoiceGroup effects(backend_);
    effects.play(tune_, true);
    effects.playOneShot(pop_);
    effects.playOneShot(pop_);
    effects.playOneShot(click_);
    EXPECT_EQ(backend_.playingClips(), (Strings{"GamePlayClip", "Baloon", "Baloon", "BtnClick"}));
    // The main clip is now the same as a running one-shot, so two BtnClick voices play; the group
    // tells them apart by voice, not by clip.
    effects.play(click_, false);
    EXPECT_EQ(backend_.playingClips(), (Strings{"Baloon", "Baloon", "BtnClick", "BtnClick"}))
        << "a new main clip replaces only the old main clip";
}

// The click starts at frame 0 and lasts 6 frames; the pop starts at frame 3 and lasts 30. At frame
// 13 only the pop is left, and at frame 33 it has just ended.
TEST_F(VoiceGroupTest, ReportsPlayingUntilItsLastVoiceEnds) {
    VoiceGroup effects(backend_);
    EXPECT_FALSE(effects.isPlaying());
    effects.playOneShot(click_);
    step(3);
    effects.playOneShot(pop_);
    step(10);
    EXPECT_TRUE(effects.isPlaying()) << "the click ended, the pop still plays";
    step(20);
    EXPECT_FALSE(effects.isPlaying());
}

// Both groups play the same clip on the same backend, so stopping by clip name would wrongly
// silence the other group as well.
TEST_F(VoiceGroupTest, StopEndsEverythingTheGroupStartedAndNothingElse) {
    VoiceGroup effects(backend_);
    VoiceGroup other(backend_);
    other.play(tune_, true);
    effects.play(tune_, true);
    effects.playOneShot(pop_);
    effects.playOneShot(click_);
    effects.stop();
    EXPECT_FALSE(effects.isPlaying());
    EXPECT_TRUE(other.isPlaying());
    EXPECT_EQ(backend_.playingClips(), Strings{"GamePlayClip"});
}

TEST_F(VoiceGroupTest, VolumeReachesEveryPlayingVoiceAndIsClamped) {
    VoiceGroup effects(backend_);
    effects.setVolume(0.8f);
    VoiceId main = effects.play(tune_, true);
    // A one-shot's own volume is multiplied by the group's: 0.5 * 0.8 = 0.4.
    VoiceId quiet = effects.playOneShot(pop_, 0.5f);
    EXPECT_FLOAT_EQ(backend_.volume(main), 0.8f);
    EXPECT_FLOAT_EQ(backend_.volume(quiet), 0.4f);

    const struct {
        float requested;
        float kept;
    } cases[] = {{0.1f, 0.1f}, {1.5f, 1.0f}, {-0.2f, 0.0f}};
    for (const auto& c : cases) {
        effects.setVolume(c.requested);
        EXPECT_FLOAT_EQ(effects.volume(), c.kept);
        EXPECT_FLOAT_EQ(backend_.volume(main), c.kept);
        // Worked out from the one-shot's own 0.5 each time, not from its last volume: after 0.1
        // gave 0.05, a group volume clamped to 1.0 brings it to 0.5.
        EXPECT_FLOAT_EQ(backend_.volume(quiet), c.kept * 0.5f);
    }
    effects.setVolume(0.6f);
    EXPECT_FLOAT_EQ(backend_.volume(effects.playOneShot(click_)), 0.6f) << "later voices start at the new volume";
}

// Disabling ends the main voice and the one-shots, and plays asked for meanwhile return an invalid
// id and are forgotten. The owner has to call play() again after enabling.
TEST_F(VoiceGroupTest, DisabledGroupIsSilentUntilEnabledAgain) {
    VoiceGroup music(backend_);
    music.play(tune_, true);
    music.playOneShot(pop_);
    music.setEnabled(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.play(tune_, true).valid());
    EXPECT_FALSE(music.playOneShot(pop_).valid());
    EXPECT_TRUE(backend_.playingClips().empty());
    music.setEnabled(true);
    EXPECT_FALSE(music.isPlaying()) << "enabling does not resume";
    EXPECT_TRUE(music.play(tune_, true).valid());
}

TEST_F(VoiceGroupTest, DestroyedGroupStopsItsVoices) {
    {
        VoiceGroup music(backend_);
        music.play(tune_, true);
    }
    EXPECT_TRUE(backend_.playingClips().empty());
}

// A null one-shot gives an invalid id and does not disturb the pop already playing.
TEST_F(VoiceGroupTest, MissingClipLeavesWhatPlaysAlone) {
    VoiceGroup effects(backend_);
    effects.playOneShot(pop_);
    EXPECT_FALSE(effects.playOneShot(nullptr).valid());
    EXPECT_TRUE(effects.isPlaying());
}

} // namespace
} // namespace limber
