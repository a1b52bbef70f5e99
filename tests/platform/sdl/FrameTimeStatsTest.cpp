#include "platform/sdl/FrameTimeStats.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

TEST(FrameTimeStats, MedianAndNinetyNinthPercentileByNearestRank) {
    FrameTimeStats s;
    EXPECT_EQ(s.median(), 0.0);
    for (int i = 1; i <= 100; ++i) s.add(i / 1000.0); // 1 ms .. 100 ms, out of order does not matter
    EXPECT_NEAR(s.median(), 0.050, 1e-6);
    EXPECT_NEAR(s.percentile(0.99), 0.099, 1e-6);
    EXPECT_NEAR(s.percentile(1.0), 0.100, 1e-6);
    EXPECT_NEAR(s.percentile(0.0), 0.001, 1e-6);
    s.add(1.0); // one long stall moves the tail, not the median
    EXPECT_NEAR(s.median(), 0.051, 1e-6);
    EXPECT_EQ(s.summary(), "Frame time: median 51.0 ms, 99th percentile 100.0 ms over 101 frames");
}

TEST(FrameTimeStats, MeanCountsEveryFrameStallsIncluded) {
    FrameTimeStats s;
    EXPECT_EQ(s.mean(), 0.0);
    for (int i = 0; i < 99; ++i) s.add(0.001);
    s.add(0.101); // one stall of a hundred frames' time doubles the mean, not the median
    EXPECT_NEAR(s.mean(), 0.002, 1e-6);
    EXPECT_NEAR(s.median(), 0.001, 1e-6);
}

} // namespace
} // namespace limber
