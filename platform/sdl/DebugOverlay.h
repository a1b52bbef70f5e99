#pragma once
// The F3 overlay's text: frame time averaged over the last half second, and
// the previous frame's draw calls and triangles.
#include "platform/sdl/FrameStats.h"

#include <SDL.h>

#include <string>

namespace limber {

class DebugOverlay {
public:
    bool visible() const { return visible_; }
    void toggle() { visible_ = !visible_; }
    // F3 pressed (not held down) toggles it; true when the event was that key.
    // The key is taken by its position as well as its name, so that a keyboard
    // map that names it otherwise (a virtual display's) still works.
    bool handle(const SDL_Event& e);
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
