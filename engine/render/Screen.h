#pragma once
// The size of the screen in pixels. Screen coordinates everywhere in the engine
// (UI rectangles, pointer events, camera projection) are pixels with the origin
// at the bottom-left corner and y growing upwards; the platform converts from
// its window's top-left coordinates when it delivers events.
#include <glm/glm.hpp>

namespace limber {

class Runtime;

class Screen {
public:
    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 720;

    explicit Screen(Runtime&) {}
    Screen() = default;

    // The runtime's screen (created on first use with the default size).
    static Screen& of(Runtime& runtime);

    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    bool portrait() const { return height_ > width_; }

    // Sizes below one pixel are raised to one, so that aspect ratios stay finite.
    void setSize(int width, int height);

private:
    int width_ = defaultWidth;
    int height_ = defaultHeight;
};

} // namespace limber
