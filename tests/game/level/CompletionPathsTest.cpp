/*
 * Checks two pure functions, a point on a thrown ball's arc and a blend of two poses, at their
 * ends, between them and past the end, where both must stay on the end value.
 */
#include "game/level/CompletionPaths.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

TEST(BallArc, RisesToTheHeightAtMidFlightAndLandsOnTheEnd) {
    glm::vec3 start{0, 1, 0}, end{4, 1, 2};
    EXPECT_EQ(ballArcPoint(start, end, 0, 2.5f), start);
    glm::vec3 mid = ballArcPoint(start, end, 0.5f, 2.5f);
    EXPECT_NEAR(mid.x, 2, 1e-5);
    EXPECT_NEAR(mid.y, 1 + 2.5, 1e-5);
    EXPECT_NEAR(mid.z, 1, 1e-5);
    EXPECT_EQ(ballArcPoint(start, end, 1, 2.5f), end);
    EXPECT_EQ(ballArcPoint(start, end, 1.7f, 2.5f), end) << "t is clamped";
    // The height over the straight line follows 4 * height * (t - t²). At t = 0.25 that is 4 * 2.5
    // * 0.1875 = 1.875, so y is 2.875.
    EXPECT_NEAR(ballArcPoint(start, end, 0.25f, 2.5f).y, 1 + 4 * 2.5 * (0.25 - 0.0625), 1e-5);
}

TEST(FloatPose, BlendsPositionAndRotationTheShortWay) {
    Pose a{{0, 0, 0}, glm::angleAxis(0.f, glm::vec3(0, 1, 0))};
    Pose b{{0, 2, 0}, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0))};
    Pose half = blendPose(a, b, 0.5f);
    EXPECT_NEAR(half.position.y, 1, 1e-6);
    EXPECT_NEAR(glm::degrees(glm::angle(half.rotation)), 45, 1e-3);
    Pose flipped = b;
    flipped.rotation = -b.rotation; // the same orientation written the other way
    EXPECT_NEAR(glm::degrees(glm::angle(blendPose(a, flipped, 0.5f).rotation)), 45, 1e-3);
    EXPECT_EQ(blendPose(a, b, 2).position, b.position);
}

} // namespace
} // namespace limber
