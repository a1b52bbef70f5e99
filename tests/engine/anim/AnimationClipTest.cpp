/*
 * Checks the arithmetic of clips on values built by hand, with no world and no files. Curves are
 * sampled at a time, given the clip's length and whether it loops, and compared for both kinds of
 * interpolation, at the ends, between keys and across the loop's seam. The last two tests go
 * through AnimationClip, which turns Euler keys into a rotation and puts its events in order.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

// The keys are stored as given, so callers list them in time order, as the tests here do.
VectorCurve curve(Interpolation interpolation, std::vector<VectorKey> keys) {
    VectorCurve c;
    c.interpolation = interpolation;
    c.keys = std::move(keys);
    return c;
}

struct SampleCase {
    const char* label;
    Interpolation interpolation;
    float time;
    float expected;
};

// Keys 0 -> 0, 1 -> 90, 3 -> 90 on the y component.
class CurveSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(CurveSampling, HitsKeysAndInterpolatesBetween) {
    const SampleCase& c = GetParam();
    // The last key falls on the clip's length of 3 s, and only y differs from zero, so one number
    // tells the whole result.
    VectorCurve k = curve(c.interpolation, {{0, {0, 0, 0}}, {1, {0, 90, 0}}, {3, {0, 90, 0}}});
    EXPECT_NEAR(k.sample(c.time, 3, false).y, c.expected, 1e-3f) << c.label;
}

// Times outside the keys take the nearest key's value, as -1 gives 0 and 9 gives 90. Linear at
// 0.25 is a quarter of 90, 22.5. Smooth follows 3t² - 2t³ there: 0.1875 - 0.03125 = 0.15625, or
// about 14.1 degrees. Between the two keys of 90 the smooth curve must not swing past them.
INSTANTIATE_TEST_SUITE_P(Cases, CurveSampling,
                         ::testing::Values(SampleCase{"before the first key", Interpolation::Linear, -1, 0},
                                           SampleCase{"first key", Interpolation::Linear, 0, 0},
                                           SampleCase{"linear quarter", Interpolation::Linear, 0.25f, 22.5f},
                                           SampleCase{"linear half", Interpolation::Linear, 0.5f, 45},
                                           SampleCase{"middle key", Interpolation::Linear, 1, 90},
                                           SampleCase{"flat stretch", Interpolation::Linear, 2, 90},
                                           SampleCase{"after the last key", Interpolation::Linear, 9, 90},
                                           SampleCase{"smooth first key", Interpolation::Smooth, 0, 0},
                                           // Eased start: slower than linear early on.
                                           SampleCase{"smooth quarter", Interpolation::Smooth, 0.25f, 90 * 0.15625f},
                                           SampleCase{"smooth half", Interpolation::Smooth, 0.5f, 45},
                                           SampleCase{"smooth middle key", Interpolation::Smooth, 1, 90},
                                           SampleCase{"smooth holds between equal keys", Interpolation::Smooth, 2, 90}));

TEST(CurveSampling, SmoothCurveKeepsItsSpeedThroughAMiddleKey) {
    VectorCurve k = curve(Interpolation::Smooth, {{0, {0, 0, 0}}, {1, {10, 0, 0}}, {2, {20, 0, 0}}});
    // Evenly spaced keys on a line: the smooth curve is the line itself, away from the eased ends.
    EXPECT_NEAR(k.sample(1.0f, 2, false).x, 10, 1e-4f);
    // Measures the slope over 2 ms around the middle key. The keys rise by 10 each second, so the
    // speed there is 10; a curve that eased at each key would come out near 0.
    EXPECT_NEAR((k.sample(1.001f, 2, false).x - k.sample(0.999f, 2, false).x) / 0.002f, 10, 0.05f);
}

TEST(CurveSampling, LoopingSmoothCurveHasNoKinkAtTheSeam) {
    // The first and last key are equal, so the loop closes without a jump in value and just the
    // speed is in question.
    VectorCurve k = curve(Interpolation::Smooth, {{0, {0, 0, 0}}, {1, {0, 0, 30}}, {2, {0, 0, 0}}, {3, {0, 0, -30}}, {4, {0, 0, 0}}});
    float before = (k.sample(4.f, 4, true).z - k.sample(3.99f, 4, true).z) / 0.01f;
    // Across the seam the neighbouring keys are -30 at 3 s and 30 at 1 s, a rise of 60 in 2 s, so
    // the speed should be near 30 on both sides. Ends treated as in a clip without a loop would
    // ease towards 0.
    float after = (k.sample(0.01f, 4, true).z - k.sample(0.f, 4, true).z) / 0.01f;
    EXPECT_NEAR(before, after, 0.5f);
    EXPECT_GT(after, 20) << "the seam is passed at speed, not eased to a stop";
}

TEST(CurveSampling, EulerKeysTurnTheLongWayWhenWrittenSo) {
    // 0 and 360 degrees are the same orientation, so blending the two as quaternions would not
    // turn at all. Blending the angles first gives 180 at half time, which takes +z to -z.
    AnimationClip clip("Spin", 1, false, {{"Body", curve(Interpolation::Linear, {{0, {0, 0, 0}}, {1, {0, 360, 0}}}), {}}}, {});
    glm::quat half = clip.sampleRotation(clip.tracks()[0], 0.5f);
    glm::vec3 forward = half * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.z, -1, 1e-4f) << "halfway through a full turn faces backwards";
}

TEST(AnimationClipEvents, AreKeptInTimeOrder) {
    // Written as B, A, C, with B and C at the same time, so the sort has to be stable: A, B, C.
    AnimationClip clip("E", 2, false, {}, {{1.5f, "B", "", {}}, {0.5f, "A", "", {}}, {1.5f, "C", "", {}}});
    ASSERT_EQ(clip.events().size(), 3u);
    EXPECT_EQ(clip.events()[0].operation, "A");
    EXPECT_EQ(clip.events()[1].operation, "B") << "equal times keep their written order";
    EXPECT_EQ(clip.events()[2].operation, "C");
}

} // namespace
} // namespace limber
