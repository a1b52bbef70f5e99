#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

} // namespace
} // namespace limber
