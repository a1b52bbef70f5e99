#pragma once
// The F3 overlay's text: frame time averaged over the last half second, and
// the previous frame's draw calls and triangles.
#include "engine/ui/Rect.h"
#include "platform/sdl/FrameStats.h"

#include <SDL.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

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

    // Where a box of this size goes (screen pixels, bottom-left origin): the
    // first corner of bottom-left, top-left, bottom-right, top-right where it
    // covers none of the buttons, so that the game stays playable with it on;
    // when every corner covers one, the corner that covers the least.
    static Rect place(glm::vec2 box, int width, int height, const std::vector<Rect>& buttons);

private:
    bool visible_ = false;
    double sum_ = 0;
    int frames_ = 0;
    double shownMs_ = 0;
    std::string text_;
};

} // namespace limber
