/*
 * Checks the synthesised clips as sound data: their names, length, loudness, silent ends, and that
 * the tune can loop without a jump. The whole set is made once for the suite and shared read-only
 * by the fixture's tests, with one clip made again to show that the result repeats. An unknown
 * name is tested apart from the fixture, since it needs only the log.
 */
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace limber {
namespace {

// Largest jump between neighbouring samples: {0, 0.5, -0.25} has jumps of 0.5 and 0.75 and gives
// 0.75. With fewer than two samples the loop does not run and the result is 0.
float largestStep(const std::vector<float>& s) {
    float largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return largest;
}

// Set up per suite, not per test, so the synthesis runs once; the tests must therefore leave
// clips_ unchanged.
class ClipSynthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { clips_ = ClipSynth::makeAll(); }
    static void TearDownTestSuite() { clips_.clear(); }
    static inline std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

TEST_F(ClipSynthTest, MakesEverySharedClipUnderItsName) {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) {
        names.push_back(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name(), name);
    }
    // The map iterates in name order, so this list has to stay sorted, and a new clip has to be
    // added at its place in it.
    std::vector<std::string> expected{"Baloon", "BtnClick", "CantPurchase", "CountdownTick", "GamePlayClip",
                                      "LevelLose", "LevelWin", "PlayBtn", "Purchased"};
    EXPECT_EQ(names, expected);
}

TEST_F(ClipSynthTest, ClipsAreAudibleWithinRangeAndStartAndEndInSilence) {
    for (const auto& [name, clip] : clips_) {
        const auto& s = clip->samples();
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_GT(clip->lengthSeconds(), 0.02) << name;
        EXPECT_LT(clip->lengthSeconds(), 15.0) << name;
        float peak = 0;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.3f) << name << " is too quiet";
        EXPECT_LT(std::abs(s.front()), 1e-3f) << name << " starts with a click";
        EXPECT_LT(std::abs(s.back()), 1e-3f) << name << " ends with a click";
    }
}

TEST_F(ClipSynthTest, ClipsAreDistinct) {
    for (auto a = clips_.begin(); a != clips_.end(); ++a) {
        // Starting after a compares each pair once and never a clip with itself.
        for (auto b = std::next(a); b != clips_.end(); ++b) {
            EXPECT_NE(a->second->samples(), b->second->samples()) << a->first << " and " << b->first;
        }
    }
}

TEST_F(ClipSynthTest, TuneLoopsWithoutAJump) {
    const auto& s = clips_.at("GamePlayClip")->samples();
    EXPECT_GE(clips_.at("GamePlayClip")->lengthSeconds(), 2.0) << "a tune, not a blip";
    // Going from the last sample back to the first must be no harsher than
    // any step inside the tune itself.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep(s));
    // The check above is relative and would pass for a tune with harsh steps of its own; this one
    // sets a fixed limit.
    EXPECT_LT(std::abs(s.front() - s.back()), 1e-3f);
}

// Samples are compared exactly, so any randomness in the synthesis has to come out the same on
// each call.
TEST_F(ClipSynthTest, SameClipEveryTime) {
    EXPECT_EQ(ClipSynth::make("Baloon")->samples(), clips_.at("Baloon")->samples());
}

TEST(ClipSynth, UnknownNameGivesNoClipAndAWarning) {
    auto log = std::make_shared<MemoryLogSink>();
    Log::addSink(log);
    // One letter away from the real name Baloon: a near miss gives no clip rather than the closest
    // one.
    EXPECT_EQ(ClipSynth::make("Balloon"), nullptr);
    Log::removeSink(log);
    EXPECT_TRUE(log->contains("No synthesised clip named Balloon", LogLevel::Warning));
}

} // namespace
} // namespace limber
