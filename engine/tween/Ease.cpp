/*
 * Maps an Ease value to the matching tweeny curve, run over the range 0 to 1.
 */
#include "engine/tween/Ease.h"

// clang-format off
#include <cstdint>   // tweeny's headers need it first
#include <tweeny.h>
// clang-format on

#include <algorithm>

namespace limber {

float evaluateEase(Ease ease, float t) {
    // TweenSystem::step() may pass a hair below 0 or above 1, because its time comparisons allow a
    // small margin.
    t = std::clamp(t, 0.f, 1.f);
    using E = tweeny::easing;
    switch (ease) {
    case Ease::Linear: return E::linear.run(t, 0.f, 1.f);
    case Ease::InQuad: return E::quadraticIn.run(t, 0.f, 1.f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.f, 1.f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.f, 1.f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.f, 1.f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.f, 1.f);
    }
    // A value outside the enum falls back to linear progress.
    return t;
}

} // namespace limber
