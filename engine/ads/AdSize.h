#pragma once
// Banner size as requested. Fixed sizes carry their width and height; an
// anchored adaptive size carries a width (or fullWidth) and lets the network
// pick the height for the current orientation.
#include <string>

namespace limber {

struct AdSize {
    enum class Kind { Fixed, AnchoredAdaptive };
    static constexpr int fullWidth = -1;

    Kind kind = Kind::Fixed;
    int width = 320;
    int height = 50;

    static AdSize standard() { return {Kind::Fixed, 320, 50}; }
    static AdSize mediumRectangle() { return {Kind::Fixed, 300, 250}; }
    static AdSize custom(int w, int h) { return {Kind::Fixed, w, h}; }
    static AdSize anchoredAdaptive(int w) { return {Kind::AnchoredAdaptive, w, 0}; }

    // "320x50", "adaptive full width", "adaptive 300"
    std::string describe() const;

    bool operator==(const AdSize&) const = default;
};

} // namespace limber
