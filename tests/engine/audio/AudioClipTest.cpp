#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <limits>
#include <thread>
#include <vector>

namespace limber {
namespace {

TEST(AudioClip, DamagedSamplesAreClampedOrSilenced) {
    const float inf = std::numeric_limits<float>::infinity();
    AudioClip clip("Damaged", {0.5f, 1.5f, -2.0f, std::nanf(""), inf, -inf, -1.0f, 1.0f});
    EXPECT_EQ(clip.samples(), (std::vector<float>{0.5f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 1.0f}));
}

TEST(AudioClip, LengthFollowsTheSampleRate) {
    EXPECT_DOUBLE_EQ(AudioClip("Second", std::vector<float>(44100)).lengthSeconds(), 1.0);
    EXPECT_DOUBLE_EQ(AudioClip("Half", std::vector<float>(22050)).lengthSeconds(), 0.5);
    AudioClip none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.lengthSeconds(), 0.0);
}

// Samples made on another thread: the clip has its name at once, and whoever
// looks at the samples first (a backend playing it) waits for them, cleaned
// like any others; from any number of threads at once.
TEST(AudioClip, SamplesStillBeingMadeAreWaitedForOnFirstUse) {
    std::promise<std::vector<float>> made;
    AudioClip clip("Later", made.get_future().share());
    EXPECT_EQ(clip.name(), "Later");
    std::vector<std::thread> players;
    std::vector<std::size_t> seen(4, 0);
    for (size_t i = 0; i < seen.size(); ++i) players.emplace_back([&, i] { seen[i] = clip.sampleCount(); });
    made.set_value({0.25f, 3.0f, std::nanf(""), -0.5f});
    for (auto& t : players) t.join();
    for (std::size_t n : seen) EXPECT_EQ(n, 4u);
    EXPECT_EQ(clip.samples(), (std::vector<float>{0.25f, 1.0f, 0.0f, -0.5f}));
    EXPECT_DOUBLE_EQ(clip.lengthSeconds(), 4.0 / AudioClip::sampleRate);
}

} // namespace
} // namespace limber
