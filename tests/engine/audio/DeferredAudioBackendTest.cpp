/*
 * Tests a backend that accepts calls before the real device is open and passes them on once one is
 * attached. Until then it keeps its own voices, and update() ages them so that finished one-shots
 * drop out; attach() starts the remaining ones on the device, and from then on calls go through to
 * it. A recording null backend stands as the device, which lets the tests see what reached it and
 * when.
 */
#include "engine/audio/DeferredAudioBackend.h"

#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace limber {
namespace {

using testclips::clip;
using Strings = std::vector<std::string>;

// Takes the base class and is called on the deferred backend, so a device ages only if the
// deferred one passes the update on.
void step(AudioBackend& backend, int frames) {
    for (int i = 0; i < frames; ++i) backend.update(1.0 / 60.0);
}

// What the first frames ask for before the device opens is played on it once it
// does: music and sounds still going, at their volumes; nothing that ended or was stopped.
TEST(DeferredAudioBackend, WhatStillPlaysWhenTheDeviceOpensStartsOnIt) {
    DeferredAudioBackend deferred;
    VoiceId music = deferred.play(clip("Music", 2.0), 0.4f, true);
    VoiceId blip = deferred.play(clip("Blip", 0.05), 1.0f, false);
    VoiceId click = deferred.play(clip("Click", 1.0), 1.0f, false);
    VoiceId stopped = deferred.play(clip("Stopped", 1.0), 1.0f, false);
    EXPECT_FALSE(deferred.play(clip("Empty", 0.0), 1.0f, false).valid());
    EXPECT_FALSE(deferred.play(nullptr, 1.0f, false).valid());
    deferred.stop(stopped);
    deferred.setVolume(click, 0.7f);
    step(deferred, 6); // 0.1 s: the blip is over
    EXPECT_TRUE(deferred.isPlaying(music));
    EXPECT_TRUE(deferred.isPlaying(click));
    EXPECT_FALSE(deferred.isPlaying(blip));
    EXPECT_FALSE(deferred.isPlaying(stopped));

    NullAudioBackend device;
    // Recording has to be on before attach(), because attach() itself makes the plays checked
    // below.
    device.setRecording(true);
    deferred.attach(device);
    ASSERT_EQ(device.plays().size(), 2u);
    EXPECT_EQ(device.plays()[0].clip, "Music");
    EXPECT_TRUE(device.plays()[0].loop);
    EXPECT_FLOAT_EQ(device.plays()[0].volume, 0.4f);
    EXPECT_EQ(device.plays()[1].clip, "Click");
    // Read from the play call itself: Click starts at the 0.7 set while waiting, not at 1.0 with a
    // later correction.
    EXPECT_FLOAT_EQ(device.plays()[1].volume, 0.7f);

    // The ids handed out before reach the device's voices.
    EXPECT_TRUE(deferred.isPlaying(music));
    deferred.setVolume(music, 0.2f);
    EXPECT_EQ(device.calls().back().kind, AudioCall::Kind::SetVolume);
    EXPECT_FLOAT_EQ(device.calls().back().volume, 0.2f);
    deferred.stop(music);
    EXPECT_FALSE(deferred.isPlaying(music));
    EXPECT_EQ(device.playingClips(), (Strings{"Click"}));
    // 61 frames are about 1.02 s, longer than the whole 1 s clip, so Click ends whether the device
    // began it from the start or from where it had got to.
    step(deferred, 61);
    EXPECT_FALSE(deferred.isPlaying(click)) << "the device's one-shot ended, and so did the id";
    EXPECT_TRUE(device.playingClips().empty());
}

TEST(DeferredAudioBackend, AfterTheDeviceOpensEverythingGoesStraightThrough) {
    DeferredAudioBackend deferred;
    NullAudioBackend device;
    device.setRecording(true);
    deferred.attach(device);
    // With a device attached, play() returns the id the device gave, so the same id works on both
    // objects.
    VoiceId id = deferred.play(clip("Win", 0.5), 0.5f, false);
    ASSERT_TRUE(id.valid());
    EXPECT_TRUE(device.isPlaying(id)) << "the device's own id";
    EXPECT_TRUE(deferred.isPlaying(id));
    deferred.setVolume(id, 0.25f);
    EXPECT_FLOAT_EQ(device.volume(id), 0.25f);
    // 31 frames are about 0.517 s, just past the 0.5 s clip.
    step(deferred, 31);
    EXPECT_FALSE(deferred.isPlaying(id)) << "update reaches the device";
    deferred.stop(VoiceId{12345}); // unknown: harmless
}

// The clip lasts 0.1 s, and 60 paused frames, a full second, pass both before and after the device
// is attached without ending it. Only the 7 frames after the pause is lifted, about 0.117 s, count
// towards its length.
TEST(DeferredAudioBackend, APauseBeforeTheDeviceHoldsTheVoicesAndCarriesOver) {
    DeferredAudioBackend deferred;
    VoiceId pop = deferred.play(clip("Pop", 0.1), 1.0f, false);
    deferred.setPaused(true);
    step(deferred, 60);
    EXPECT_TRUE(deferred.isPlaying(pop)) << "paused time does not count";
    NullAudioBackend device;
    deferred.attach(device);
    // The device was never paused directly; attach() has to hand over the pause, or the waiting
    // voice would start sounding.
    EXPECT_TRUE(device.paused());
    step(deferred, 60);
    EXPECT_TRUE(deferred.isPlaying(pop));
    deferred.setPaused(false);
    EXPECT_FALSE(device.paused());
    step(deferred, 7);
    EXPECT_FALSE(deferred.isPlaying(pop));
}

} // namespace
} // namespace limber
