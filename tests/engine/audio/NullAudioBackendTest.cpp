/*
 * Tests the backend that plays nothing but keeps track of voices as a real one would. Its clock
 * moves only through update(), so each test steps it by frames of 1/60 s and can tell exactly
 * which voices should have ended. Recording and logging are separate switches, both off at first;
 * with recording on, the calls that took effect can be read back with their clip, volume, loop
 * flag and time.
 */
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace limber {
namespace {

using testclips::clip;
using Strings = std::vector<std::string>;

void step(NullAudioBackend& backend, int frames) {
    for (int i = 0; i < frames; ++i) backend.update(1.0 / 60.0);
}

// Both plays come after 6 frames, so both carry the time 0.1 s. Playing the same clip twice gives
// two voices with their own ids and volumes; the second does not replace the first.
TEST(NullAudioBackend, OneShotsStartedInTheSameFrameOverlap) {
    NullAudioBackend backend;
    backend.setRecording(true);
    auto pop = clip("Baloon", 0.5);
    step(backend, 6);
    VoiceId a = backend.play(pop, 1.0f, false);
    VoiceId b = backend.play(pop, 0.5f, false);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend.isPlaying(a));
    EXPECT_TRUE(backend.isPlaying(b));
    EXPECT_EQ(backend.playingClips(), (Strings{"Baloon", "Baloon"}));
    ASSERT_EQ(backend.plays().size(), 2u);
    EXPECT_EQ(backend.playCount("Baloon"), 2);
    for (const auto& call : backend.plays()) {
        EXPECT_EQ(call.clip, "Baloon");
        EXPECT_FALSE(call.loop);
        EXPECT_NEAR(call.time, 0.1, 1e-9);
    }
    EXPECT_FLOAT_EQ(backend.plays()[1].volume, 0.5f);
}

TEST(NullAudioBackend, OneShotEndsWhenItsClipHasPlayedThrough) {
    // 30 steps of 1/60 s add up to a hair under 0.5 s; the voice must still end.
    NullAudioBackend backend;
    backend.setRecording(true);
    VoiceId voice = backend.play(clip("Half", 0.5), 1.0f, false);
    // 29 frames are about 0.483 s, so the voice has one frame left.
    step(backend, 29);
    EXPECT_TRUE(backend.isPlaying(voice));
    step(backend, 1);
    EXPECT_FALSE(backend.isPlaying(voice));
    EXPECT_TRUE(backend.playingClips().empty());
}

TEST(NullAudioBackend, LoopingVoicePlaysUntilStopped) {
    NullAudioBackend backend;
    backend.setRecording(true);
    VoiceId music = backend.play(clip("GamePlayClip", 0.5), 0.3f, true);
    // 600 frames are 10 s, twenty times the clip's length, and also the time the Stop call must
    // carry.
    step(backend, 600);
    EXPECT_TRUE(backend.isPlaying(music));
    backend.stop(music);
    EXPECT_FALSE(backend.isPlaying(music));
    ASSERT_EQ(backend.calls().size(), 2u);
    EXPECT_EQ(backend.calls()[0].kind, AudioCall::Kind::Play);
    EXPECT_TRUE(backend.calls()[0].loop);
    EXPECT_EQ(backend.calls()[1].kind, AudioCall::Kind::Stop);
    EXPECT_EQ(backend.calls()[1].clip, "GamePlayClip");
    EXPECT_NEAR(backend.calls()[1].time, 10.0, 1e-6);
}

// Covers three ids without a voice: one whose clip has ended, the default id, and a number not
// handed out here. The recorded play is cleared first, so an empty list afterwards means that none
// of the stops and volume changes was recorded.
TEST(NullAudioBackend, CallsOnEndedOrUnknownVoicesDoNothing) {
    NullAudioBackend backend;
    backend.setRecording(true);
    VoiceId ended = backend.play(clip("Click", 0.05), 1.0f, false);
    step(backend, 10);
    backend.clearCalls();
    for (VoiceId voice : {ended, VoiceId{}, VoiceId{999}}) {
        backend.stop(voice);
        backend.setVolume(voice, 0.5f);
        EXPECT_FALSE(backend.isPlaying(voice));
    }
    EXPECT_TRUE(backend.calls().empty());
    VoiceId next = backend.play(clip("Click", 0.05), 1.0f, false);
    EXPECT_NE(next, ended) << "ids are never reused";
}

// A refused play returns an invalid id, leaves no recorded call, and logs a different warning for
// a null clip than for one without samples. Asking for a loop does not make an empty clip
// acceptable.
TEST(NullAudioBackend, MissingOrEmptyClipPlaysNothingAndWarns) {
    auto log = std::make_shared<MemoryLogSink>();
    Log::addSink(log);
    NullAudioBackend backend;
    backend.setRecording(true);
    EXPECT_FALSE(backend.play(nullptr, 1.0f, false).valid());
    EXPECT_FALSE(backend.play(std::make_shared<const AudioClip>("Empty", std::vector<float>{}), 1.0f, true).valid());
    // Taken out before the checks so that later tests do not write into this sink.
    Log::removeSink(log);
    EXPECT_TRUE(backend.calls().empty());
    EXPECT_TRUE(log->contains("Audio: play without a clip", LogLevel::Warning));
    EXPECT_TRUE(log->contains("Audio: clip Empty has no samples", LogLevel::Warning));
}

TEST(NullAudioBackend, VolumesAreKeptWithinRange) {
    // The range is 0 to 1. NaN is kept as 0, which needs care in the code because comparisons with
    // NaN are false.
    const struct {
        float requested;
        float kept;
    } cases[] = {{0.3f, 0.3f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::nanf(""), 0.0f}};
    NullAudioBackend backend;
    backend.setRecording(true);
    for (const auto& c : cases) {
        VoiceId voice = backend.play(clip("Tone", 1.0), c.requested, false);
        EXPECT_FLOAT_EQ(backend.volume(voice), c.kept) << c.requested;
        // Moves the volume away from the kept value first; without this the next check would pass
        // even if setVolume did nothing.
        backend.setVolume(voice, 0.5f);
        backend.setVolume(voice, c.requested);
        EXPECT_FLOAT_EQ(backend.volume(voice), c.kept) << c.requested;
        // The recorded call holds the volume after clamping, so 1.5 is recorded as 1.0.
        EXPECT_FLOAT_EQ(backend.calls().back().volume, c.kept);
    }
}

// 20 frames before the pause and 9 after make 29, one short of the 30 that the 0.5 s clip lasts;
// the 600 paused frames count for nothing.
TEST(NullAudioBackend, PausedVoicesHoldTheirPlace) {
    NullAudioBackend backend;
    VoiceId voice = backend.play(clip("Half", 0.5), 1.0f, false);
    step(backend, 20);
    backend.setPaused(true);
    step(backend, 600);
    EXPECT_TRUE(backend.isPlaying(voice));
    backend.setPaused(false);
    step(backend, 9);
    EXPECT_TRUE(backend.isPlaying(voice));
    step(backend, 1);
    EXPECT_FALSE(backend.isPlaying(voice));
}

// Baloon is played before logging is switched on and so is missing from the lines. Recording stays
// off throughout, which shows that logging does not depend on it. The stop line repeats the volume
// and loop flag of the voice it ends.
TEST(NullAudioBackend, HeadlessRunsCanShowCallsInTheLog) {
    auto log = std::make_shared<MemoryLogSink>();
    Log::addSink(log);
    NullAudioBackend backend;
    backend.play(clip("Baloon", 0.1), 1.0f, false);
    backend.setLogCalls(true);
    VoiceId music = backend.play(clip("GamePlayClip", 1.0), 0.3f, true);
    backend.stop(music);
    Log::removeSink(log);
    std::vector<std::string> messages;
    for (const auto& line : log->lines()) messages.push_back(line.message);
    EXPECT_EQ(messages, (Strings{"Audio play GamePlayClip volume 0.30 loop", "Audio stop GamePlayClip volume 0.30 loop"}));
}

TEST(NullAudioBackend, RecordsCallsOnlyWhileAsked) {
    // Headless play runs for hours: a backend nobody reads back keeps nothing.
    NullAudioBackend backend;
    for (int i = 0; i < 100; ++i) backend.stop(backend.play(clip("Baloon", 0.1), 1.0f, false));
    EXPECT_TRUE(backend.calls().empty());
    backend.setRecording(true);
    backend.play(clip("Baloon", 0.1), 1.0f, false);
    EXPECT_EQ(backend.playCount("Baloon"), 1);
    // Switching recording off also drops what was recorded: the one play counted just above is
    // gone.
    backend.setRecording(false);
    EXPECT_TRUE(backend.calls().empty());
}

} // namespace
} // namespace limber
