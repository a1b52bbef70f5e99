/*
 * Converts known colours from HSV to RGB and back, with hue running from 0 to 1 around the wheel,
 * then checks the ends of the ranges.
 */
#include "engine/render/ColorHsv.h"

#include <gtest/gtest.h>

namespace limber {
namespace {

TEST(ColorHsv, WheelCornersAndRoundTrips) {
    struct Case {
        glm::vec3 hsv;
        glm::vec4 rgb;
    };
    const Case cases[] = {
        {{0, 1, 1}, {1, 0, 0, 1}},         {{1.f / 6, 1, 1}, {1, 1, 0, 1}}, {{1.f / 3, 1, 1}, {0, 1, 0, 1}},
        {{0.5f, 1, 1}, {0, 1, 1, 1}},      {{2.f / 3, 1, 1}, {0, 0, 1, 1}}, {{5.f / 6, 1, 1}, {1, 0, 1, 1}},
        {{0, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 1}}, {{0.25f, 0.5f, 0.8f}, {0.6f, 0.8f, 0.4f, 1}},
    };
    for (const Case& c : cases) {
        // For 0.25, 0.5, 0.8 the largest channel is 0.8 and the smallest 0.8 * (1 - 0.5) = 0.4;
        // red lies halfway, at 0.6.
        glm::vec4 rgb = hsvToRgb(c.hsv.x, c.hsv.y, c.hsv.z);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(rgb[k], c.rgb[k], 1e-5f) << c.hsv.x << " " << k;
        glm::vec3 back = rgbToHsv(c.rgb);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], c.hsv[k], 1e-5f) << c.hsv.x << " " << k;
    }
    EXPECT_EQ(hsvToRgb(1, 1, 1), glm::vec4(1, 0, 0, 1)) << "hue 1 is red again";
    EXPECT_FLOAT_EQ(hsvToRgb(0, 0, 2).r, 2.f) << "the value is not clamped";
    // Black has no hue or saturation to divide out, so both come back as 0.
    EXPECT_EQ(rgbToHsv({0, 0, 0, 0}), glm::vec3(0));
}

} // namespace
} // namespace limber
