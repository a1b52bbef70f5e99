/*
 * Stores a picture as four bytes a pixel, row after row, and converts to and from float colours at
 * the edges. Resizing refills the whole picture and raises the revision; setPixel does not, so a
 * batch of writes needs one markChanged() or apply() after it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace limber {

namespace {
std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
std::uint8_t toByte(float v) {
    // NaN passes through clamp and has no integer value to round to. Infinities also end up as 0,
    // not 255.
    if (!std::isfinite(v)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
} // namespace

Texture::Texture(int width, int height, glm::vec4 fill) : id_(nextTextureId()) { resize(width, height, fill); }

void Texture::resize(int width, int height, glm::vec4 fill) {
    // A negative size becomes 0, which leaves an empty picture.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    // Converted once: a picture of a few hundred thousand pixels is filled in a blink.
    const std::uint8_t bytes[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], bytes, 4);
    markChanged();
}

glm::vec4 Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.f);
    // With a width of 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.f;
}

void Texture::setPixel(int x, int y, const glm::vec4& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    for (int k = 0; k < 4; ++k) pixels_[i + static_cast<size_t>(k)] = toByte(color[k]);
}

} // namespace limber
