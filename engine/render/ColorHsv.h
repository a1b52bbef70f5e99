#pragma once
// Hue, saturation and value, each 0 to 1, and back. hsvToRgb wraps the hue
// around the wheel (1 is red again) and does not clamp the value, so a value
// above 1 gives components above 1; alpha is 1.
#include <glm/glm.hpp>

namespace limber {

glm::vec4 hsvToRgb(float h, float s, float v);
// Of red, green and blue (alpha is ignored); a grey has hue and saturation 0.
glm::vec3 rgbToHsv(const glm::vec4& color);

} // namespace limber
