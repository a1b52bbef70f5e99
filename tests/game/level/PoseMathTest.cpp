/*
 * Checks the arithmetic behind the countdown text, the marker look and the progress bar against
 * tables of values, without a world or a scene. Each struct is one row of a table, and the
 * parameterised test beside it runs once per row. The rows concentrate on the edges: zero or
 * negative totals, distances outside the range, and times that are not numbers.
 */
#include "game/level/CountdownText.h"
#include "game/level/PoseMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace limber {
namespace {

struct CountdownCase {
    double seconds;
    const char* shown;
};

class CountdownFormat : public ::testing::TestWithParam<CountdownCase> {};

// Fractions are cut off and not rounded, so 59.999 s still shows 00:59. Minutes run on past an
// hour: 6000 s is 100:00. Negative times and NaN show 00:00.
TEST_P(CountdownFormat, ShowsWholeMinutesAndSeconds) { EXPECT_EQ(formatCountdown(GetParam().seconds), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(Values, CountdownFormat,
                         ::testing::Values(CountdownCase{75.4, "01:15"}, CountdownCase{0, "00:00"},
                                           CountdownCase{0.99, "00:00"}, CountdownCase{59.999, "00:59"},
                                           CountdownCase{60, "01:00"}, CountdownCase{11.02, "00:11"},
                                           CountdownCase{6000, "100:00"}, CountdownCase{-3, "00:00"},
                                           CountdownCase{std::numeric_limits<double>::quiet_NaN(), "00:00"}));

// The blend is 1 - distance / greenDistance, held at 0 from the edge outwards: 0.15 of 0.3 gives
// 0.5. A greenDistance of 0 must give 0 and not a division by zero.
struct MarkerCase {
    float distance, greenDistance;
    float blend;
};

class MarkerLook : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerLook, BlendColourAndScaleFollowDistance) {
    auto c = GetParam();
    float t = markerBlend(c.distance, c.greenDistance);
    EXPECT_NEAR(t, c.blend, 1e-6);
    glm::vec4 colour = markerColour(t);
    EXPECT_NEAR(colour.r, 1 - t, 1e-6);
    EXPECT_NEAR(colour.g, 1, 1e-6);
    EXPECT_NEAR(colour.b, 1 - t, 1e-6);
    // Alpha climbs from 210 to 255 of 255 as the marker turns green; half way it is 232.5 / 255.
    EXPECT_NEAR(colour.a, 210.f / 255.f + t * 45.f / 255.f, 1e-6);
    EXPECT_NEAR(markerScale(t), 1 - 0.5f * t, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Distances, MarkerLook,
                         ::testing::Values(MarkerCase{1.f, 0.3f, 0.f},   // far: white, full size
                                           MarkerCase{0.3f, 0.3f, 0.f},  // just at the edge
                                           MarkerCase{0.15f, 0.3f, 0.5f},
                                           MarkerCase{0.f, 0.3f, 1.f},   // on it: green, half size
                                           MarkerCase{0.f, 0.f, 0.f},    // no green zone at all
                                           MarkerCase{0.1f, 0.f, 0.f}));

TEST(MarkerLook, EndsAreWhiteTranslucentAndOpaqueGreen) {
    // Compared exactly, unlike the rows above: both ends of the blend have to hit their colours
    // without rounding error.
    EXPECT_EQ(markerColour(0), glm::vec4(1, 1, 1, 210.f / 255.f));
    EXPECT_EQ(markerColour(1), glm::vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(markerScale(1), 0.5f);
}

// The share is 1 - now / initial, held between 0 and 1, so 1 left of 2 gives 0.5. A start as near
// as 0.01 counts as fully covered, even if the handle is 0.5 away now.
struct ProximityCase {
    float now, initial, proximity;
};

class Proximity : public ::testing::TestWithParam<ProximityCase> {};

TEST_P(Proximity, IsTheShareOfTheWayCovered) {
    EXPECT_NEAR(approachProximity(GetParam().now, GetParam().initial), GetParam().proximity, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Values, Proximity,
                         ::testing::Values(ProximityCase{2.f, 2.f, 0.f}, ProximityCase{1.f, 2.f, 0.5f},
                                           ProximityCase{0.f, 2.f, 1.f},
                                           ProximityCase{3.f, 2.f, 0.f},      // moved away: not below 0
                                           ProximityCase{0.5f, 0.01f, 1.f},   // started on it
                                           ProximityCase{0.5f, 0.f, 1.f}));

// Progress is (points + proximities) / total, capped at 1: one point and a proximity of 1 out of 4
// give 0.5, while 4 points and 2 more stay at 1.
struct ProgressCase {
    float proximities;
    int points, total;
    float progress;
};

class Progress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(Progress, CountsPointsAndTheWayToTheNext) {
    auto c = GetParam();
    EXPECT_NEAR(poseProgress(c.proximities, c.points, c.total), c.progress, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Values, Progress,
                         ::testing::Values(ProgressCase{0.f, 0, 4, 0.f}, ProgressCase{1.f, 1, 4, 0.5f},
                                           ProgressCase{0.f, 4, 4, 1.f}, ProgressCase{2.f, 4, 4, 1.f},
                                           ProgressCase{0.f, 0, 0, 1.f},   // nothing to reach is full
                                           ProgressCase{0.f, 0, -2, 1.f}));

} // namespace
} // namespace limber
