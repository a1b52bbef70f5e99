/*
 * Converts colours by splitting the hue wheel into six sectors, in each of which one component is
 * highest, one lowest and one in between.
 */
#include "engine/render/ColorHsv.h"

#include <algorithm>
#include <cmath>

namespace limber {

glm::vec4 hsvToRgb(float h, float s, float v) {
    if (!std::isfinite(h)) h = 0;
    float sector = (h - std::floor(h)) * 6.f;
    // A tiny negative hue can round up to sector 6, which the remainder turns back to 0. Hue -0.25
    // wraps to 0.75, so sector 4.5 gives case 4 with f 0.5.
    int i = static_cast<int>(sector) % 6;
    float f = sector - static_cast<float>(static_cast<int>(sector));
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

glm::vec3 rgbToHsv(const glm::vec4& c) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    float range = hi - lo;
    float h = 0;
    if (range > 0) {
        if (hi == c.r) h = (c.g - c.b) / range;
        else if (hi == c.g) h = 2 + (c.b - c.r) / range;
        else h = 4 + (c.r - c.g) / range;
        h /= 6;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
        if (h < 0) h += 1;
    }
    float s = hi > 0 ? range / hi : 0;
    return {h, s, hi};
}

} // namespace limber
