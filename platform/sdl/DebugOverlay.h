#pragma once
// The F3 overlay's text: frame time averaged over the last half second, and
// the previous frame's draw calls and triangles.
#include "platform/sdl/FrameStats.h"

#include <string>

namespace limber {

class DebugOverlay {
public:
    bool visible() const { return visible_; }
    void toggle() { visible_ = !visible_; }
    void frame(double seconds, const FrameStats& stats);
    const std::string& text() const { return text_; }

private:
    bool visible_ = false;
    double sum_ = 0;
    int frames_ = 0;
    double shownMs_ = 0;
    std::string text_;
};

} // namespace limber
