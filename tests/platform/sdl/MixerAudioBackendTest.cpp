// The mixer backend against SDL's "disk" audio driver, which writes the mixed
// output to a file we can measure.
#include "platform/sdl/MixerAudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/TestWorld.h"

#include <cstring>
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace limber {
namespace {

// Makes sine tones in memory, plays them through the backend and judges it by the loudest sample
// in the written file or by whether a voice still plays. Most tests go through peakOf, which names
// the output file, opens a backend, runs the test's lambda, waits, closes the backend and only
// then reads the file. The waits are real time, so their lengths are chosen against the clips'
// lengths. Volume is mostly checked as a ratio of two peaks.
std::shared_ptr<const AudioClip> tone(const std::string& name, double seconds, float amplitude) {
    auto n = static_cast<size_t>(seconds * AudioClip::sampleRate);
    std::vector<float> samples(n);
    for (size_t i = 0; i < n; ++i)
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / AudioClip::sampleRate));
    return std::make_shared<const AudioClip>(name, std::move(samples));
}

// Blocks only the test's thread; SDL's audio thread goes on mixing and writing meanwhile.
void wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class MixerTest : public ::testing::Test {
protected:
    // Runs `play` on a fresh backend, lets the device write for `seconds`, and
    // returns the loudest sample written.
    int peakOf(const std::function<void(MixerAudioBackend&)>& play, double seconds = 0.5) {
        auto file = dir.path() / "out.raw";
        // Has to be set before the backend opens, because SDL reads the file name when it opens
        // the device.
        test::EnvOverride outFile("SDL_DISKAUDIOFILE", file.c_str());
        {
            // The inner block ends the backend's life before the file is read, so nothing is still
            // writing to it.
            std::string error;
            auto mixer = MixerAudioBackend::open(&error);
            if (!mixer) {
                // ASSERT macros need a void function, so this records the failure and returns by
                // hand.
                ADD_FAILURE() << "the disk driver opens: " << error;
                return 0;
            }
            EXPECT_EQ(mixer->driver(), "disk");
            play(*mixer);
            wait(seconds);
        }
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // At 44100 Hz with two 16-bit channels, 1000 bytes is about 6 ms of sound; an empty file
        // would otherwise look like silence.
        EXPECT_GT(bytes.size(), 1000u) << "the device wrote output";
        int peak = 0;
        // Stops before an odd last byte. Both channels are taken together, as only the loudest
        // sample matters.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            Sint16 s;
            std::memcpy(&s, bytes.data() + i, 2);
            // Widened to int first, since -32768 has no positive 16-bit counterpart.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        return peak;
    }

    // A fixture member, so it is in force before the test body opens a backend and is undone after
    // it.
    test::EnvOverride driver{"SDL_AUDIODRIVER", "disk"};
    test::TempDir dir;
};

TEST_F(MixerTest, ToneReachesTheDeviceAtItsVolume) {
    auto clip = tone("Tone", 0.2, 0.5f);
    int full = peakOf([&](MixerAudioBackend& m) { EXPECT_TRUE(m.play(clip, 1.f, false).valid()); });
    // A tone of amplitude 0.5 should peak near 16383, give or take 3277.
    EXPECT_NEAR(full, 0.5 * 32767, 0.1 * 32767);
    int quarter = peakOf([&](MixerAudioBackend& m) { m.play(clip, 0.25f, false); });
    EXPECT_NEAR(static_cast<double>(quarter) / full, 0.25, 0.05);
    // The volume is changed directly after play, because one buffer mixed at full volume would set
    // the peak for the whole run.
    int changed = peakOf([&](MixerAudioBackend& m) { m.setVolume(m.play(clip, 1.f, false), 0.5f); });
    EXPECT_NEAR(static_cast<double>(changed) / full, 0.5, 0.05) << "a volume change applies to a playing voice";
}

TEST_F(MixerTest, OneShotsStartedTogetherOverlapAndAdd) {
    // Two tones of 0.3 add up to 0.6, below full scale; louder ones could clip and hide the
    // doubling.
    auto clip = tone("Tone", 0.2, 0.3f);
    int one = peakOf([&](MixerAudioBackend& m) { m.play(clip, 1.f, false); });
    int two = peakOf([&](MixerAudioBackend& m) {
        VoiceId a = m.play(clip, 1.f, false), b = m.play(clip, 1.f, false);
        EXPECT_NE(a, b);
        EXPECT_TRUE(m.isPlaying(a) && m.isPlaying(b));
    });
    EXPECT_NEAR(static_cast<double>(two) / one, 2.0, 0.2);
}

TEST_F(MixerTest, LoopPlaysUntilStoppedOneShotEndsWithItsClip) {
    auto clip = tone("Blip", 0.05, 0.2f);
    peakOf([&](MixerAudioBackend& m) {
        VoiceId loop = m.play(clip, 1.f, true);
        VoiceId once = m.play(clip, 1.f, false);
        // Six times the clip's length, so the one-shot is over while the loop has come round
        // several times.
        wait(0.3);
        m.update(0.3);
        EXPECT_TRUE(m.isPlaying(loop));
        EXPECT_FALSE(m.isPlaying(once));
        m.stop(loop);
        EXPECT_FALSE(m.isPlaying(loop));
        // Stopping again, setting the volume of a stopped voice and stopping an empty id must all
        // be harmless.
        m.stop(loop);
        m.setVolume(loop, 1.f);
        m.stop(VoiceId{});
        EXPECT_FALSE(m.isPlaying(VoiceId{}));
    }, 0.05);
}

TEST_F(MixerTest, PausedVoicesWaitAndThenCarryOn) {
    auto clip = tone("Tone", 0.2, 0.2f);
    peakOf([&](MixerAudioBackend& m) {
        VoiceId v = m.play(clip, 1.f, false);
        m.setPaused(true);
        // Twice the clip's length: without the pause the voice would have ended by now.
        wait(0.4);
        EXPECT_TRUE(m.isPlaying(v)) << "held where it was";
        m.setPaused(false);
        wait(0.5);
        EXPECT_FALSE(m.isPlaying(v));
    }, 0.05);
}

TEST_F(MixerTest, NothingPlaysForAnEmptyClipOrWhenEveryChannelIsBusy) {
    auto clip = tone("Tone", 1.0, 0.01f);
    peakOf([&](MixerAudioBackend& m) {
        EXPECT_FALSE(m.play(nullptr, 1.f, false).valid());
        EXPECT_FALSE(m.play(std::make_shared<const AudioClip>("Empty", std::vector<float>{}), 1.f, false).valid());
        // Looping voices keep their channels, so none comes free before the extra play below.
        for (int i = 0; i < MixerAudioBackend::channelCount; ++i) EXPECT_TRUE(m.play(clip, 1.f, true).valid());
        EXPECT_FALSE(m.play(clip, 1.f, false).valid());
    }, 0.05);
}

TEST_F(MixerTest, TheOpenedDeviceIsLoggedWithItsDriverAndFormat) {
    // Made before the backend opens, so that its log is there to receive the line.
    test::TestWorld world;
    peakOf([](MixerAudioBackend&) {}, 0.05);
    EXPECT_TRUE(world.log().containsSubstring("Audio device opened: driver disk, 44100 Hz, S16LE, 2 channels"));
}

// Outside the fixture, which would select the disk driver. The fallback must still return a
// backend, and the log check leaves the reason in brackets open.
TEST(MixerFallback, NoAudioDeviceMeansSilenceWithAWarning) {
    test::EnvOverride driver("SDL_AUDIODRIVER", "no-such-driver");
    test::TestWorld world;
    auto backend = MixerAudioBackend::openOrSilent();
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_TRUE(world.log().containsSubstring("No audio device ("));
}

} // namespace
} // namespace limber
