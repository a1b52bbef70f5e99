#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
namespace limber {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

inline constexpr Ease defaultEase = Ease::OutQuad;

float evaluateEase(Ease ease, float t);

} // namespace limber
