#pragma once
// An axis-aligned rectangle: x, y is the minimum corner (bottom-left in screen
// pixels), width and height extend right and up.
#include <glm/glm.hpp>

namespace limber {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect fromMinMax(const glm::vec2& min, const glm::vec2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside; an empty rectangle contains nothing.
    bool contains(const glm::vec2& p) const {
        return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace limber
